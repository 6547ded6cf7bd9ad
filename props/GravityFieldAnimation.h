#pragma once
// The look of a gravity field: a tiled barrier whose height is the field's shown length, and two
// particle effects running along it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class ParticleSystem;
class SpriteRenderer;

class GravityFieldAnimation : public Component {
    VK_COMPONENT(GravityFieldAnimation)
public:
    static constexpr float kSlideLifetimeMargin = 0.1f;
    static constexpr float kTrailLifetimePerUnit = 0.5f;

    float size = 3.0f;
    Ref<SpriteRenderer> barierSpriteRenderer;
    Ref<ParticleSystem> energySlideParticle;
    Ref<ParticleSystem> energyTrailParticle;

    void SetSize(float length);
    void UpdateSize(float length);
    void UpdateVisible(float length);
    void StartParticles();
    void StopParticles();

    void Reflect(Reflector& r) override;
};

}  // namespace vk
