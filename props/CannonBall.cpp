/*
 * Runs a ball that flies on its body's velocity and bursts at the first trigger contact.
 * SetVelocity() launches it, Update() removes it without a blast once it leaves the play area, and
 * Explode() deals the blast, starts the effects and destroys the object.
 */
#include "props/CannonBall.h"

#include "core/Explosion.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayArea.h"
#include "props/ParticleDetacher.h"

namespace vk {

VK_REGISTER_COMPONENT(CannonBall);

void CannonBall::Reflect(Reflector& r) {
    r.Field("explosionRange", explosionRange);
    r.Field("explosionForce", explosionForce);
    r.Field("explosionParticles", explosionParticles);
    r.Field("trailParticles", trailParticles);
    r.Field("rigidbody", rigidbody);
    r.Method("Explode", [this] { Explode(); });
    r.Method("SetVelocity", [this](const EventArg& a) { SetVelocity(a.AsFloat()); });
}

void CannonBall::Awake() {
    if (!rigidbody) rigidbody = Ref<Rigidbody2D>::From(gameObject().GetComponent<Rigidbody2D>());
    camera = Ref<Camera>::From(Camera::main());
}

void CannonBall::Update() {
    if (PlayArea::IsOutside(transform().position(), camera.get())) Runtime::Current().Destroy(&gameObject());
}

void CannonBall::OnTriggerEnter2D(Collider2D&) {
    if (!exploaded) Explode();
}

void CannonBall::Explode() {
    // A ball caught in its own or a neighbour's blast must not burst a second time.
    if (exploaded) return;
    // Set before the blast, since Blast() may reach this ball again while it is still running.
    exploaded = true;
    Explosion::Settings blast;
    blast.centre = transform().position();
    blast.radius = explosionRange;
    blast.power = explosionForce;
    blast.push = Explosion::Push::ImpulseAlongDirection;
    Explosion::Blast(blast);
    if (ParticleSystem* effect = explosionParticles.get()) effect->Play();
    // Comes before Destroy(), so the particles are no longer part of the ball when it is removed
    // and can fade out by themselves.
    DetachParticles();
    Runtime::Current().Destroy(&gameObject());
}

void CannonBall::SetVelocity(float vel) {
    // The speed is signed along the ball's own up direction: 5 sends it forwards, -5 backwards.
    if (Rigidbody2D* body = rigidbody.get()) body->SetVelocity(transform().up() * vel);
}

void CannonBall::DetachParticles() {
    for (ParticleDetacher* detacher : gameObject().GetComponentsInChildren<ParticleDetacher>(true))
        detacher->Detach();
}

}  // namespace vk
