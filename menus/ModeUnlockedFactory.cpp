/*
 * Checks whether one win carried the star total over the rocket mode's threshold, read from that
 * mode's world 1, and if so builds the panel listed for the mode. SpawnPanel looks up the prefab
 * and tells the panel's controller which mode it announces. A missing catalogue, world or row
 * gives null.
 */
#include "menus/ModeUnlockedFactory.h"

#include "levels/GameModeDataManager.h"
#include "menus/ModeUnlockedPanelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"

namespace vk {

VK_REGISTER_COMPONENT(ModeUnlockedFactory);

void ModeUnlockedPanel::Reflect(Reflector& r) {
    r.Field("mode", mode);
    r.Field("panelPrefab", panelPrefab);
}

void ModeUnlockedFactory::Reflect(Reflector& r) {
    r.Field("panels", panels);
}

GameObject* ModeUnlockedFactory::SpawnPanelIfGameModeUnlocked(int initialStars, int starsGained) {
    GameModeDataManager* catalogues = GameModeDataManager::instance();
    const GameModeData* rocket = catalogues ? catalogues->GetGameModeData(GameMode::Rocket) : nullptr;
    const WorldData* first = rocket ? rocket->GetWorld(1) : nullptr;
    if (!first) return nullptr;
    const int required = first->starsToUnlock;
    // With 30 stars required, 28 + 3 = 31 opens the panel; a start of 30 or more does not, so
    // later wins stay quiet.
    if (initialStars < required && initialStars + starsGained >= required)
        return SpawnPanel(GameMode::Rocket);
    return nullptr;
}

GameObject* ModeUnlockedFactory::SpawnPanel(GameMode mode) {
    for (const auto& entry : panels) {
        // The first row for the mode decides, even when its prefab path is empty.
        if (entry.mode != mode) continue;
        GameObject* panel = entry.panelPrefab.empty() ? nullptr : Templates::Instantiate(entry.panelPrefab);
        if (panel)
            if (auto* controller = panel->GetComponent<ModeUnlockedPanelController>())
                controller->ModeUnlocked = mode;
        return panel;
    }
    return nullptr;
}

}  // namespace vk
