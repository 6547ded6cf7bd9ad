#pragma once
// One mode's catalogue: its levels and worlds in table order. Never changed after loading.
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "core/LevelData.h"
#include "levels/WorldData.h"

namespace vk {

class GameModeData {
public:
    // Parses the level and world tables of those resource paths.
    GameModeData(GameMode mode, const std::string& levelsDataFile, const std::string& worldsDataFile);
    GameModeData(GameMode mode, std::vector<LevelData> levels, std::vector<WorldData> worlds);

    GameMode GetGameMode() const { return gameMode; }

    // Null when there is no such level or world.
    const LevelData* GetLevel(int lvlId) const;
    const WorldData* GetWorld(int worldId) const;
    const WorldData* GetWorldData(int worldId) const { return GetWorld(worldId); }
    std::vector<LevelData> GetWorldLevels(int worldId) const;
    const std::vector<WorldData>& GetWorlds() const { return worldsData; }
    // The world with the highest id; null for an empty world list.
    const WorldData* GetLastWorld() const;
    // No level follows, or the next one belongs to another world.
    bool IsLastWorldLevel(int absoluteLevelId) const;
    int TotalStarsCountInMode() const { return OverallLevels() * 3; }
    int OverallLevels() const { return static_cast<int>(levelsData.size()); }

    GameMode gameMode = GameMode::Non;
    std::vector<LevelData> levelsData;
    std::vector<WorldData> worldsData;
};

}  // namespace vk
