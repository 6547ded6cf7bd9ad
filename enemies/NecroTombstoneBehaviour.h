#pragma once
// The tombstone a necromancer's victim leaves: hidden in the ground until the necromancer calls the
// body back, then it pops up glowing and sinks again when the body stands.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class ParticleSystem;

class NecroTombstoneBehaviour : public Component {
    VK_COMPONENT(NecroTombstoneBehaviour)
public:
    static constexpr float kHiddenDepth = 4.0f;

    Ref<ParticleSystem> TombParticles;
    Ref<GameObject> TombTransform;  // the stone
    Vector2 finishingPos;           // raised
    Vector2 startingPos;            // hidden

    void ActivateTombstone();
    void DeactivateTombstone();
    void SwitchEmmission(bool isON);
    void PoppingTombstone(float time, float delay, bool popsIn);
    void PoppingTween(float value);

    void Awake() override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
