#pragma once
// Which bonus level, if any, follows the level just finished. One library serves the whole run so
// the choice made in the game room is still there when the bonus room opens. Its templates are
// listed per mode in the asset "Levels/BonusLevels".
#include <optional>
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "core/SinglePlayerGameData.h"
#include "platform/core/Reflect.h"

namespace vk {

struct BonusLevelsData {
    GameMode gameMode = GameMode::Non;
    std::vector<std::string> levelPrefabs;  // level template paths

    void Reflect(Reflector& r) {
        r.Field("gameMode", gameMode);
        r.Field("levelPrefabs", levelPrefabs);
    }
};

class BonusLevelsLibrary {
public:
    static constexpr const char* kAssetPath = "Levels/BonusLevels";

    // The run's library, read from kAssetPath on first use.
    static BonusLevelsLibrary& Shared();
    // The library of an asset; empty (logged) when it is missing or unreadable.
    static BonusLevelsLibrary Load(const std::string& path);

    std::vector<BonusLevelsData> bonusLevelsList;
    int levelIndexToSpawn = 0;
    GameMode spawnLevelMode = GameMode::Non;

    // After level 10 and 20 of a world, when the mode has a template for it.
    std::optional<int> GetBonusLevelIdBasedOnGameData(const SinglePlayerGameData& gameData) const;
    // True when a bonus level is due and not yet visited in that mode; it then becomes the choice.
    bool CheckVisitBonusLevelPermission(const SinglePlayerGameData& gameData);
    // Null when the mode has no entry.
    const std::vector<std::string>* GetLevels(GameMode gameMode) const;
    // The template of the choice; empty (logged) when the choice is not in the library.
    std::string GetLevelToSpawn() const;
    // Makes bonus level `index` of `mode` the choice, as the game room would; false when it has none.
    bool Choose(GameMode mode, int index);

    void Reflect(Reflector& r) { r.Field("bonusLevelsList", bonusLevelsList); }
};

}  // namespace vk
