#pragma once
// A figure of stacked rocks: when it dies its hinges go, so it falls apart into loose rocks, and
// the bird that sat on it flies off.
#include "enemies/EnemyController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class EnemyGolemBehaviour : public Component, public IEnemyRagdollReaction {
    VK_COMPONENT(EnemyGolemBehaviour)
public:
    float MassModifier = 1.0f;
    Ref<GameObject> staticBird;
    Ref<GameObject> animateBird;

    void OnDead();
    void changeBirdState();

    void OnEnemyRagdollEnabled() override { OnDead(); }
    void Reflect(Reflector& r) override;

private:
    // The ragdoll hand-over runs again for every hit on the fallen rocks; the mass grows once.
    bool fallenApart_ = false;
};

}  // namespace vk
