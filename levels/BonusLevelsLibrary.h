#pragma once
// Which bonus level, if any, follows the level just finished. One library serves the whole run so
// the choice made in the game room is still there when the bonus room opens.
#include <optional>
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "core/SinglePlayerGameData.h"

namespace vk {

struct BonusLevelsData {
    GameMode gameMode = GameMode::Non;
    std::vector<std::string> levelPrefabs;  // level template paths
};

class BonusLevelsLibrary {
public:
    // The run's library (no bonus levels are shipped yet, so it never chooses one).
    static BonusLevelsLibrary& Shared();

    std::vector<BonusLevelsData> bonusLevelsList;
    int levelIndexToSpawn = 0;
    GameMode spawnLevelMode = GameMode::Non;

    // After level 10 and 20 of a world, when the mode has a template for it.
    std::optional<int> GetBonusLevelIdBasedOnGameData(const SinglePlayerGameData& gameData) const;
    // True when a bonus level is due and not yet visited in that mode; it then becomes the choice.
    bool CheckVisitBonusLevelPermission(const SinglePlayerGameData& gameData);
    // Null when the mode has no entry.
    const std::vector<std::string>* GetLevels(GameMode gameMode) const;
};

}  // namespace vk
