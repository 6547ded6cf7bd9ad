/*
 * Drives a body at a constant velocity and ends it with a pop on a hard hit. Start() turns gravity
 * off, FixedUpdate() restores the velocity that contacts and loads have changed, and
 * DestroyBalloon() reports the pop and removes the object.
 */
#include "props/BalloonBehaviour.h"

#include "core/GameActions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "props/PropEffects.h"

namespace vk {

VK_REGISTER_COMPONENT(BalloonBehaviour);

void BalloonBehaviour::Reflect(Reflector& r) {
    r.Field("balloonVelocity", balloonVelocity);
    r.Field("destroyObjectParticles", destroyObjectParticles);
    r.Field("balloonDestroyVelocityThreshold", balloonDestroyVelocityThreshold);
    r.Method("DestroyBalloon", [this] { DestroyBalloon(); });
}

void BalloonBehaviour::Awake() {
    _rgBody = Ref<Rigidbody2D>::From(gameObject().GetComponent<Rigidbody2D>());
}

void BalloonBehaviour::Start() {
    if (Rigidbody2D* body = _rgBody.get()) {
        body->SetGravityScale(0.0f);
        body->SetVelocity(balloonVelocity);
    }
}

void BalloonBehaviour::FixedUpdate() {
    if (Rigidbody2D* body = _rgBody.get()) body->SetVelocity(balloonVelocity);
}

void BalloonBehaviour::OnCollisionEnter2D(const Collision2D& collision) {
    // With the default threshold of 2, a relative velocity of (0, -3) has length 3 and pops it;
    // exactly 2 does not.
    if (collision.relativeVelocity.Magnitude() > balloonDestroyVelocityThreshold) DestroyBalloon();
}

void BalloonBehaviour::DestroyBalloon() {
    // Several contacts may arrive before the object is gone; the flag keeps the event and effects
    // to one pop.
    if (popped_) return;
    popped_ = true;
    GameActions::OnBalloonPoped.Invoke();
    Runtime::Current().Destroy(&gameObject());
    if (!destroyObjectParticles.empty()) {
        PropEffects::Spawn(destroyObjectParticles, transform().position());
        PropEffects::Play("snd_balloon_pop");
    }
}

}  // namespace vk
