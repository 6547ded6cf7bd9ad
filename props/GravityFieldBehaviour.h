#pragma once
// A force area that switches itself on and off on a timer: it charges for _fillTime, stays on for
// _enableTime (its collider, the area the force acts in, enabled only then), switches off and
// charges again, growing and shrinking visibly. Switches start and stop the timer.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Collider2D;
class GravityFieldAnimation;

class GravityFieldBehaviour : public Component {
    VK_COMPONENT(GravityFieldBehaviour)
public:
    static constexpr float kSizeStep = 0.15f;

    Ref<Collider2D> _collider;
    bool enableOnStart = false;
    bool visibleOnStart = false;
    bool gravityFieldEnabled = false;
    float _enableTime = 3.0f;
    float _fillTime = 1.0f;
    float _delayTime = 0.0f;
    float fillAmount = 1.0f;
    float visibleTime = 0.0f;
    float delayCounter = 0.0f;
    bool isDelay = false;
    float size = 1.0f;
    float currentSize = 1.0f;
    Ref<GravityFieldAnimation> gravityFieldAnimation;

    void EnableGravityField();
    void DisableGravityField();
    bool IsDelay() const { return isDelay; }
    bool IsOn() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    void DisableField();
    void SetColliderEnabled(bool on);
    void ShowLength();
    void StartGrowing();
    void StartShrinking();
    bool growing_ = false;
    bool shrinking_ = false;
};

}  // namespace vk
