#pragma once
// Both level catalogues, read once when the service is created and unchanged for the whole run.
#include <vector>

#include "core/GameMode.h"
#include "core/Singleton.h"
#include "levels/GameModeData.h"

namespace vk {

class GameModeDataManager : public Singleton<GameModeDataManager> {
    VK_COMPONENT(GameModeDataManager)
public:
    static constexpr const char* kLevelsDataFile = "LevelsData";
    static constexpr const char* kWorldsDataFile = "WorldsData";
    static constexpr const char* kRocketLevelsDataFile = "RocketLevelsData";
    static constexpr const char* kRocketWorldsDataFile = "RocketWorldsData";

    void Awake() override { LoadGameModesData(); }

    // Standard first, then Rocket.
    void LoadGameModesData();
    // The first catalogue of that mode; null for Non.
    const GameModeData* GetGameModeData(GameMode mode) const;

    std::vector<GameModeData> gameModesData;
};

}  // namespace vk
