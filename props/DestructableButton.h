#pragma once
// A button that breaks when touched: it fires OnPressed once, hides its push part and turns its
// collider off.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"

namespace vk {

class Collider2D;
struct Collision2D;

class DestructableButton : public Component {
    VK_COMPONENT(DestructableButton)
public:
    Ref<GameObject> pushObject;
    EventList OnPressed;
    Ref<Collider2D> collider;

    void Press();

    void Awake() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void Reflect(Reflector& r) override;

private:
    bool pressed_ = false;
};

}  // namespace vk
