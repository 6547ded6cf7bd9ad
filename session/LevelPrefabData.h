#pragma once
// On the root of every level template: the level's shot kind and size, and its player character.
// When a level is spawned it finds the character and takes the shot kind from it.
#include "core/BulletType.h"
#include "core/LevelSize.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class FitCameraWidth;

class LevelPrefabData : public Component {
    VK_COMPONENT(LevelPrefabData)
public:
    BulletType bulletType = BulletType::RifleBullet;  // overwritten from the character at creation
    LevelSize levelSize = LevelSize::Small;
    Ref<FitCameraWidth> cameraFitter;  // edit-time camera fitter of the template; unused in play
    Ref<GameObject> playerObject;      // found among the level's objects when not set

    void Reflect(Reflector& r) override;
    void Awake() override;
};

}  // namespace vk
