#pragma once
// A button that springs back: pressed, it fires OnPressed and its indicator sweeps for
// timeToUnpress seconds; then it fires OnUnpressed, the indicator swings back over
// unpressAnimationTime and the button can be pressed again.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class Collider2D;
struct Collision2D;

class TimedButton : public Component {
    VK_COMPONENT(TimedButton)
public:
    float timeToUnpress = 3.0f;
    float unpressAnimationTime = 0.5f;
    Ref<GameObject> pushTransform;
    Vector2 pressedOffset{0.0f, -0.1f};
    Ref<GameObject> arrowTransform;
    Vector2 arrowRotationMinMax{90.0f, -90.0f};
    EventList OnPressed;
    EventList OnUnpressed;
    bool isPressed = false;
    float arrowStartRotation = 0.0f;
    float arrowEndRotation = 0.0f;

    void PressButton();

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void Reflect(Reflector& r) override;

private:
    Routine Timer();
    void SetArrow(float degrees);
    void MovePush(Vector2 offset);
};

}  // namespace vk
