/*
 * Runs a one-shot button: a solid contact or a trigger overlap, by whatever body, leads to Press,
 * which notifies the listeners and then takes the button out of use.
 */
#include "props/DestructableButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"

namespace vk {

VK_REGISTER_COMPONENT(DestructableButton);

void DestructableButton::Reflect(Reflector& r) {
    r.Field("pushObject", pushObject);
    r.Field("OnPressed", OnPressed);
}

void DestructableButton::Awake() {
    collider = Ref<Collider2D>::From(gameObject().GetComponent<Collider2D>());
}

void DestructableButton::OnCollisionEnter2D(const Collision2D&) {
    Press();
}

void DestructableButton::OnTriggerEnter2D(Collider2D&) {
    Press();
}

void DestructableButton::Press() {
    // Two bodies can arrive in the same step, before the collider is gone.
    if (pressed_) return;
    // Set before the listeners run, so one that leads back to Press cannot fire the event again.
    // They still see the push part and collider as they were.
    pressed_ = true;
    OnPressed.Invoke();
    if (GameObject* push = pushObject.get()) push->SetActive(false);
    if (Collider2D* c = collider.get()) c->SetEnabled(false);
}

}  // namespace vk
