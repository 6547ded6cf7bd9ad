#pragma once
// The sparkle a collected coin sends to the coin counter: it flies straight at the counter's place
// on screen, each a little faster or slower and turned a little, then fades out there.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class ParticleSystem;
class RectTransform;

class CoinTrail : public Component {
    VK_COMPONENT(CoinTrail)
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kSpeedJitter = 0.2f;
    static constexpr float kTurnJitter = 45.0f;
    static constexpr float kMinDistanceDelta = 0.05f;

    Ref<RectTransform> CounterTransform;
    Ref<ParticleSystem> TrailParticles;
    Vector2 destination;
    bool stopMovment = false;
    float maxDistanceDelta = 0.4f;

    void SetRandomValues();
    void DestroyTrail();

    void Awake() override;
    void Update() override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
