/*
 * Lowers a barrier when a bullet hits it or an event asks, and can raise it again after a delay.
 * Hiding and appearing are mirror steps on the collider and the picture, and appear_ holds the
 * pending return.
 */
#include "props/RemovableBlockade.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/BulletBehaviour.h"

namespace vk {

VK_REGISTER_COMPONENT(RemovableBlockade);

void RemovableBlockade::Reflect(Reflector& r) {
    r.Field("visualBlockadeTransform", visualBlockadeTransform);
    r.Field("canAppearAgain", canAppearAgain);
    r.Field("timeToAppearAgain", timeToAppearAgain);
    r.Method("HideBlockade", [this] { HideBlockade(); });
    r.Method("AppearBlockade", [this] { AppearBlockade(); });
}

void RemovableBlockade::Awake() {
    collider = Ref<Collider2D>::From(gameObject().GetComponent<Collider2D>());
    // The authored local position is kept here, because hiding overwrites it and AppearBlockade
    // needs it back.
    if (GameObject* visual = visualBlockadeTransform.get())
        startPosition = visual->transform().localPosition();
}

void RemovableBlockade::OnCollisionEnter2D(const Collision2D& collision) {
    // The bullet component is looked up on the rigidbody's object first, as the collider that hit
    // may belong to a child of it.
    GameObject* other = collision.rigidbody ? &collision.rigidbody->gameObject() : collision.gameObject;
    if (other && other->GetComponent<BulletBehaviour>()) HideBlockade();
}

void RemovableBlockade::HideBlockade() {
    if (Collider2D* c = collider.get()) c->SetEnabled(false);
    if (GameObject* visual = visualBlockadeTransform.get())
        visual->transform().SetLocalPosition(kHiddenPosition);
    // A pending return is cancelled before a new one starts, so hiding again after 2 of 3 seconds
    // gives the full 3 seconds from then on.
    appear_.Stop();
    if (canAppearAgain) appear_ = StartRoutine(AppearLater());
}

Routine RemovableBlockade::AppearLater() {
    co_await Wait::Seconds(timeToAppearAgain);
    AppearBlockade();
}

void RemovableBlockade::AppearBlockade() {
    if (Collider2D* c = collider.get()) c->SetEnabled(true);
    if (GameObject* visual = visualBlockadeTransform.get())
        visual->transform().SetLocalPosition(startPosition);
}

}  // namespace vk
