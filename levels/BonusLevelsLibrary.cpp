#include "levels/BonusLevelsLibrary.h"

#include <algorithm>

#include "profile/UserPreferences.h"

namespace vk {

BonusLevelsLibrary& BonusLevelsLibrary::Shared() {
    static thread_local BonusLevelsLibrary library;
    return library;
}

const std::vector<std::string>* BonusLevelsLibrary::GetLevels(GameMode gameMode) const {
    for (const auto& entry : bonusLevelsList)
        if (entry.gameMode == gameMode) return &entry.levelPrefabs;
    return nullptr;
}

std::optional<int> BonusLevelsLibrary::GetBonusLevelIdBasedOnGameData(
    const SinglePlayerGameData& gameData) const {
    const auto& level = gameData.LevelData();
    if (!level) return std::nullopt;
    const int l = level->levelId;
    if (l != 10 && l != 20) return std::nullopt;
    const int index = l / 10 + 2 * level->worldId - 3;
    const auto* levels = GetLevels(gameData.Mode());
    if (!levels || index < 0 || index >= static_cast<int>(levels->size())) return std::nullopt;
    return index;
}

bool BonusLevelsLibrary::CheckVisitBonusLevelPermission(const SinglePlayerGameData& gameData) {
    auto index = GetBonusLevelIdBasedOnGameData(gameData);
    if (!index) return false;
    if (UserPreferences* prefs = UserPreferences::instance()) {
        for (const auto& visited : prefs->playerData.visitedBonusLevels) {
            if (visited.gameMode != gameData.Mode()) continue;
            if (std::find(visited.levelIds.begin(), visited.levelIds.end(), *index) != visited.levelIds.end())
                return false;
            break;
        }
    }
    levelIndexToSpawn = *index;
    spawnLevelMode = gameData.Mode();
    return true;
}

}  // namespace vk
