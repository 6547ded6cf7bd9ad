/*
 * Settles, as a level wakes, which object is its player character and trades data with it: the
 * level's size goes to a grenade thrower, and the shot kind comes back from whichever controller
 * is found. An object already assigned wins over the search. The bulletType read from data lasts
 * only when there is no player, or one with neither controller.
 */
#include "session/LevelPrefabData.h"

#include "menus/FitCameraWidth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "player/CharacterController.h"
#include "player/CharacterWithGrenadeController.h"

namespace vk {

VK_REGISTER_COMPONENT(LevelPrefabData);

void LevelPrefabData::Reflect(Reflector& r) {
    r.Field("bulletType", bulletType);
    r.Field("levelSize", levelSize);
    r.Field("cameraFitter", cameraFitter);
    r.Field("playerObject", playerObject);
}

void LevelPrefabData::Awake() {
    if (!playerObject) {
        // The plain character is looked for first, so a level holding both kinds takes it and
        // ignores the thrower.
        if (auto* character = gameObject().GetComponentInChildren<CharacterController>(true))
            playerObject = character->gameObject().ref();
        else if (auto* thrower = gameObject().GetComponentInChildren<CharacterWithGrenadeController>(true))
            playerObject = thrower->gameObject().ref();
    }
    GameObject* player = playerObject.get();
    if (!player) {
        Log::Warning("There is no player object assign in Level Prefab Data!");
        return;
    }
    // A thrower scales its throws by the level's size, so it learns the size before its first throw.
    if (auto* thrower = player->GetComponent<CharacterWithGrenadeController>()) {
        thrower->levelSize = levelSize;
        bulletType = thrower->bulletType;
    } else if (auto* character = player->GetComponent<CharacterController>()) {
        bulletType = character->bulletType;
    }
}

}  // namespace vk
