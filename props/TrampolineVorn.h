#pragma once
// The plain trampoline: one picture that squashes while something lands on it. Its bounce is the
// bouncing collider's material; the detection trigger on its own object only drives the picture.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class BoxCollider2D;
class Collider2D;
class SpriteRenderer;

class TrampolineVorn : public Component {
    VK_COMPONENT(TrampolineVorn)
public:
    static constexpr float kSquashSpeed = 0.5f;
    static constexpr double kSquashTime = 0.1;

    float trampolineSize = 1.0f;
    float bounceOffset = 0.1f;
    std::string NormalSprite;
    std::string SquashedSprite;
    Ref<BoxCollider2D> detectionCollider;
    Ref<BoxCollider2D> bouncingCollider;
    Ref<SpriteRenderer> SRenderer;
    bool isBouncing = false;
    float minTrampolineSize = 1.2f;
    float maxTrampolineSize = 5.0f;

    float MinTrampolineSize() const { return minTrampolineSize; }
    float MaxTrampolineSize() const { return maxTrampolineSize; }
    float TrampolineSize() const { return trampolineSize; }

    // A level-design operation: nothing calls it during play.
    void SetSize(float newSize);

    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void Reflect(Reflector& r) override;

private:
    Routine Squash();
    void Show(const std::string& sprite);
};

}  // namespace vk
