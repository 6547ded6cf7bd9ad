/*
 * Holds the catalogue of each playable mode and finds it by mode, returning null for a mode that
 * was not loaded.
 */
#include "levels/GameModeDataManager.h"

#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(GameModeDataManager);

void GameModeDataManager::LoadGameModesData() {
    // Loading again replaces the catalogues, so pointers from GetGameModeData do not survive it.
    gameModesData.clear();
    gameModesData.emplace_back(GameMode::Standard, kLevelsDataFile, kWorldsDataFile);
    gameModesData.emplace_back(GameMode::Rocket, kRocketLevelsDataFile, kRocketWorldsDataFile);
}

const GameModeData* GameModeDataManager::GetGameModeData(GameMode mode) const {
    for (const auto& data : gameModesData)
        if (data.gameMode == mode) return &data;
    return nullptr;
}

}  // namespace vk
