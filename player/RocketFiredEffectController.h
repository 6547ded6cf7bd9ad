#pragma once
// The launcher's flash: plays at every shot the player fires, whatever was fired.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class ParticleSystem;

class RocketFiredEffectController : public Component {
    VK_COMPONENT(RocketFiredEffectController)
public:
    Ref<ParticleSystem> muzzleEffect;

    void PlayMuzzleEffect(GameObject* firedObject);

    void Start() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

private:
    bool registered_ = false;
};

}  // namespace vk
