#pragma once
// A one-shot button: the first touch presses it in, fires its linked action and OnButtonPushed;
// it then stays pressed and its collider is off.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class Collider2D;
struct Collision2D;

class ButtonBehaviour : public Component {
    VK_COMPONENT(ButtonBehaviour)
public:
    EventList linkedAction;
    bool changeSpriteAfterPressed = false;
    std::string pressedSprite;
    std::string buttonSprite;
    Vector2 pushOffset{0.0f, -0.1f};
    Ref<Collider2D> collider;
    bool pressed = false;

    void PressButton();

    void Awake() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
