/*
 * Joins the level catalogues, the saved progress and the global game data into short answers about
 * which level to play and what it earns. The functions keep no state of their own. When a service
 * is absent they return an empty, false or unchanged result instead of failing, so they can be
 * called before the services exist.
 */
#include "levels/GameplayeHelper.h"

#include "core/GameData.h"
#include "core/Globals.h"
#include "levels/GameModeDataManager.h"
#include "levels/GameProgress.h"

namespace vk::GameplayeHelper {

std::optional<LevelData> GetNextLevel(const SinglePlayerGameData& currentData) {
    const auto& current = currentData.LevelData();
    if (!current) return std::nullopt;
    GameModeDataManager* catalogues = GameModeDataManager::instance();
    if (!catalogues) return std::nullopt;
    const GameModeData* mode = catalogues->GetGameModeData(currentData.Mode());
    if (!mode) return std::nullopt;
    // The id runs through the whole mode, so the step also crosses from one world's last level
    // into the next world.
    const LevelData* next = mode->GetLevel(current->absoluteLevelId + 1);
    if (!next) return std::nullopt;
    return *next;
}

void InitializeGameData(GameMode mode, std::optional<LevelData> levelData) {
    if (Globals* globals = Globals::instance())
        globals->gameData = SinglePlayerGameData(mode, std::move(levelData));
}

std::optional<LevelData> InitializeGameData(GameMode mode, int absoluteLevelID) {
    std::optional<LevelData> level;
    if (GameModeDataManager* catalogues = GameModeDataManager::instance())
        if (const GameModeData* data = catalogues->GetGameModeData(mode))
            if (const LevelData* found = data->GetLevel(absoluteLevelID)) level = *found;
    // Runs even when nothing was found, so a level chosen earlier does not remain as the current
    // one.
    InitializeGameData(mode, level);
    return level;
}

int GetMoneyForStars(int stars) {
    switch (stars) {
        case 1:
            return GameData::ONE_STAR_MONEY;
        case 2:
            return GameData::TWO_STARS_MONEY;
        case 3:
            return GameData::THREE_STARS_MONEY;
        default:
            return GameData::ZERO_STARS_MONEY;
    }
}

int GetWonMoney(int oldStars, int currentStars) {
    // Without this an equal or worse replay could yield a negative sum. Going from 1 star to 3
    // pays 300 - 100 = 200.
    if (currentStars <= oldStars) return 0;
    return GetMoneyForStars(currentStars) - GetMoneyForStars(oldStars);
}

bool NeedShowPapers(const LevelData& data) {
    return data.IsFirstLevel() && IsFirstEnter(data);
}

bool IsFirstEnter(const LevelData& unlockedLevel) {
    GameProgress* progress = GameProgress::instance();
    if (!progress) return false;
    GameModeProgress* standard = progress->GetProgress(GameMode::Standard);
    if (!standard) return false;
    // Both lookups may append a locked entry with score 0 to the Standard list, so a level never
    // touched counts as a first enter.
    if (standard->GetLevelStatus(unlockedLevel.absoluteLevelId).levelScore == 0) return true;
    return standard->GetLevelStatus(unlockedLevel.absoluteLevelId + 1).isLocked;
}

bool CanLevelBeSkipped(GameMode mode, const LevelData& levelData) {
    GameProgress* progress = GameProgress::instance();
    if (!progress) return false;
    GameModeProgress* modeProgress = progress->GetProgress(mode);
    if (!modeProgress) return false;
    // A next level without an entry is created locked, so the answer is then true.
    return modeProgress->GetLevelStatus(levelData.absoluteLevelId + 1).isLocked;
}

}  // namespace vk::GameplayeHelper
