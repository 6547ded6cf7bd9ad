#pragma once
// A lever that toggles on every touch: on invokes OnPressed, off OnUnpressed. While the handle
// swings (toggleTime) further touches are ignored.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class Collider2D;
class SpriteRenderer;

class Lever : public Component {
    VK_COMPONENT(Lever)
public:
    static constexpr float kShortestToggleTime = 0.0001f;

    Ref<GameObject> handleTransform;
    Vector2 handleRotationMinMax{30.0f, -30.0f};
    float toggleTime = 0.25f;
    EventList OnPressed;
    EventList OnUnpressed;
    // The base's picture shows the state at a glance (its lamp lit or not).
    Ref<SpriteRenderer> renderer;
    std::string offSprite;
    std::string onSprite;
    bool isPressed = false;
    bool canBePressed = true;
    float toggleSpeed = 4.0f;

    void ToggleLever();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void Reflect(Reflector& r) override;

private:
    void SetHandleAngle(float degrees);
    void ShowState();
    float from_ = 0.0f, to_ = 0.0f, progress_ = 1.0f;
};

}  // namespace vk
