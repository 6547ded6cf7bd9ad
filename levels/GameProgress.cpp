/*
 * Owns one progress object for Standard and one for Rocket, both built in Awake, and answers star
 * and unlock questions across them. Callers reach a mode through GetProgress and must handle null,
 * while SetProgress passes a result on to be scored and saved.
 */
#include "levels/GameProgress.h"

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(GameProgress);

void GameProgress::Awake() {
    // emplace keeps an existing key, so without this a repeated Awake would go on using the old
    // progress.
    gameModesProgress.clear();
    gameModesProgress.emplace(GameMode::Standard, GameModeProgress::Build(GameMode::Standard));
    gameModesProgress.emplace(GameMode::Rocket, GameModeProgress::Build(GameMode::Rocket));
}

GameModeProgress* GameProgress::GetProgress(GameMode mode) {
    auto it = gameModesProgress.find(mode);
    if (it == gameModesProgress.end()) {
        Log::Error(std::string("GAME MODE PROGRESS NO INITIALIZED: ") + GameModeName(mode));
        return nullptr;
    }
    return &it->second;
}

void GameProgress::SetProgress(GameMode mode, int level, int score) {
    if (GameModeProgress* progress = GetProgress(mode)) progress->CompleteLvl(level, score);
}

int GameProgress::AcquiredStarsCount() const {
    int stars = 0;
    for (const auto& [mode, progress] : gameModesProgress)
        stars = SaturatingAdd(stars, progress.GetStarsInMode());
    return stars;
}

bool GameProgress::IsLevelUnlocked(const WorldData& worldData, const GameModeData& modeData) {
    if (modeData.gameMode == GameMode::Standard) return true;
    const auto levels = modeData.GetWorldLevels(worldData.worldId);
    if (!levels.empty())
        if (GameModeProgress* progress = GetProgress(modeData.gameMode))
            if (progress->GetLevelStatus(levels.front().absoluteLevelId).isAdWatched) return true;
    // Stars from both modes count: 12 in Standard and 8 in Rocket open a world that needs 20.
    return AcquiredStarsCount() >= worldData.starsToUnlock;
}

}  // namespace vk
