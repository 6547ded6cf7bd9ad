/*
 * Loads the lists of bonus level templates, works out which one follows a finished level and
 * remembers that choice as a mode and an index. CheckVisitBonusLevelPermission or Choose makes the
 * choice, and GetLevelToSpawn later turns it into a template path. A new session resets the choice
 * but keeps the loaded lists.
 */
#include "levels/BonusLevelsLibrary.h"

#include <algorithm>

#include "core/SessionState.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/data/JsonRecord.h"
#include "profile/UserPreferences.h"

namespace vk {

// A new session has chosen no bonus level yet.
VK_SESSION_STATE(BonusLevelsLibrary) {
    BonusLevelsLibrary::Shared().levelIndexToSpawn = 0;
    BonusLevelsLibrary::Shared().spawnLevelMode = GameMode::Non;
}

BonusLevelsLibrary& BonusLevelsLibrary::Shared() {
    // Being thread_local, each thread loads its own library and keeps its own choice.
    static thread_local BonusLevelsLibrary library = Load(kAssetPath);
    return library;
}

BonusLevelsLibrary BonusLevelsLibrary::Load(const std::string& path) {
    BonusLevelsLibrary library;
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Bonus levels: no library at " + path);
        return library;
    }
    std::string error;
    // Error text is logged even when the reading succeeds, and whatever was read is kept.
    if (!FromJson(*text, library, &error, path) || !error.empty()) Log::Error(error);
    // A missing mode is only reported; GetLevels then returns null for it, and no bonus level is
    // offered there.
    for (GameMode mode : {GameMode::Standard, GameMode::Rocket})
        if (!library.GetLevels(mode))
            Log::Error(std::string("Bonus levels: ") + path + " has no entry for mode " + GameModeName(mode));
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
    // Each world owns two places in the list: world 1 gives 0 after level 10 (1 + 2 - 3) and 1
    // after level 20, world 2 gives 2 and 3.
    const int index = l / 10 + 2 * level->worldId - 3;
    const auto* levels = GetLevels(gameData.Mode());
    if (!levels || index < 0 || index >= static_cast<int>(levels->size())) return std::nullopt;
    return index;
}

bool BonusLevelsLibrary::CheckVisitBonusLevelPermission(const SinglePlayerGameData& gameData) {
    auto index = GetBonusLevelIdBasedOnGameData(gameData);
    if (!index) return false;
    // Without preferences nothing counts as visited, so the bonus level is granted.
    if (UserPreferences* prefs = UserPreferences::instance()) {
        for (const auto& visited : prefs->playerData.visitedBonusLevels) {
            if (visited.gameMode != gameData.Mode()) continue;
            if (std::find(visited.levelIds.begin(), visited.levelIds.end(), *index) != visited.levelIds.end())
                return false;
            // Only the first entry for the mode is consulted.
            break;
        }
    }
    levelIndexToSpawn = *index;
    spawnLevelMode = gameData.Mode();
    return true;
}

std::string BonusLevelsLibrary::GetLevelToSpawn() const {
    const auto* levels = GetLevels(spawnLevelMode);
    // Checked again because the choice may still be the session's starting one, whose mode is Non.
    if (!levels || levelIndexToSpawn < 0 || levelIndexToSpawn >= static_cast<int>(levels->size())) {
        Log::Error(std::string("Bonus levels: there is no bonus level ") + std::to_string(levelIndexToSpawn) +
                   " in mode " + GameModeName(spawnLevelMode));
        return "";
    }
    return (*levels)[static_cast<size_t>(levelIndexToSpawn)];
}

// Does not look at the visited levels, and a refused request leaves the earlier choice in place.
bool BonusLevelsLibrary::Choose(GameMode mode, int index) {
    const auto* levels = GetLevels(mode);
    if (!levels || index < 0 || index >= static_cast<int>(levels->size())) return false;
    levelIndexToSpawn = index;
    spawnLevelMode = mode;
    return true;
}

}  // namespace vk
