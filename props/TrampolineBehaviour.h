#pragma once
// A resizable bouncy pad on legs. The bounce is the pad collider's material; this sizes the pad,
// plays a little jump and a sound when something lands hard, and breaks it when a blast reaches it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class BoxCollider2D;
class SpriteRenderer;
struct Collision2D;

class TrampolineBehaviour : public Component {
    VK_COMPONENT(TrampolineBehaviour)
public:
    static constexpr float kHitSpeed = 0.5f;
    static constexpr float kDebrisSpacing = 0.5f;

    float minTrampolineSize = 1.2f;
    float maxTrampolineSize = 5.0f;
    float trampolineSize = 1.2f;
    float bounceOffset = 0.1f;
    Ref<BoxCollider2D> bouncyCollider;
    Ref<SpriteRenderer> bouncyMaterial;
    Ref<SpriteRenderer> bottomMaterial;
    Ref<SpriteRenderer> springMaterial;
    Ref<GameObject> destroyedTrampoline;
    Ref<GameObject> leftLeg;
    Ref<GameObject> rightLeg;
    std::string destroyParticles;
    bool destroyed = false;

    float MinTrampolineSize() const { return minTrampolineSize; }
    float MaxTrampolineSize() const { return maxTrampolineSize; }
    float TrampolineSize() const { return trampolineSize; }

    void SetSize(float newSize);
    void PlayHitAnimation();
    void OnExplosion();
    void DestroyTrampoline();

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void Reflect(Reflector& r) override;

private:
    Routine HitAnimation();
    RoutineHandle hit_;
};

}  // namespace vk
