#include "levels/LevelPrefabData.h"

#include "menus/FitCameraWidth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "player/CharacterController.h"

namespace vk {

VK_REGISTER_COMPONENT(LevelPrefabData);

void LevelPrefabData::Reflect(Reflector& r) {
    r.Field("bulletType", bulletType);
    r.Field("levelSize", levelSize);
    r.Field("cameraFitter", cameraFitter);
    r.Field("playerObject", playerObject);
}

void LevelPrefabData::Awake() {
    // Grenade levels carry their own thrower; it takes levelSize here once it exists. Bullet levels
    // only need the shot kind of their character.
    if (!playerObject)
        if (auto* character = gameObject().GetComponentInChildren<CharacterController>(true))
            playerObject = character->gameObject().ref();
    GameObject* player = playerObject.get();
    if (!player) {
        Log::Warning("There is no player object assign in Level Prefab Data!");
        return;
    }
    if (auto* character = player->GetComponent<CharacterController>()) bulletType = character->bulletType;
}

}  // namespace vk
