/*
 * Carries a rocket from launch to removal. ShootRocket sets the velocity, then Update turns the
 * body along its motion and removes it once too far out. OnCollisionEnter2D counts contacts and
 * picks one outcome: quiet removal, blast, ignored touch or bounce. Explode deals the blast and
 * DestroyRocket the delayed removal, so a contact that ends in a blast calls both, in that order.
 */
#include "player/RocketBehaviour.h"

#include <cmath>

#include "audio/AudioController.h"
#include "core/Explosion.h"
#include "core/GameData.h"
#include "core/SessionState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace vk {

VK_REGISTER_COMPONENT(RocketBehaviour);

// These statics outlive the single rocket, so values written by a bazooka stay until this block
// restores the defaults.
VK_SESSION_STATE(RocketBehaviour) {
    RocketBehaviour::DESTROY_ROCKETS = false;
    RocketBehaviour::rocketSpeed = RocketBehaviour::kDefaultSpeed;
    RocketBehaviour::explosionPower = RocketBehaviour::kDefaultPower;
    RocketBehaviour::explosionRadius = RocketBehaviour::kDefaultRadius;
    RocketBehaviour::rocketCollisionsLimit = RocketBehaviour::kDefaultCollisionsLimit;
}

namespace {
void PlaySound(const char* name) {
    if (AudioController* audio = AudioController::instance()) audio->Play(name);
}

// The layers a rocket blows up on once armed.
bool IsTarget(int layer) {
    return layer == GameData::BULLET_LAYER() || layer == GameData::ROCKET_LAYER() ||
           layer == GameData::PLAYER_LAYER() || layer == GameData::ENEMY_LAYER();
}
}  // namespace

void RocketBehaviour::Reflect(Reflector& r) {
    r.Field("bulletHitParticles", bulletHitParticles);
    r.Field("explosionParticles", explosionParticles);
    r.Method("Explode", [this] { Explode(); });
}

void RocketBehaviour::Awake() {
    TrailParticle = Ref<ParticleSystem>::From(gameObject().GetComponentInChildren<ParticleSystem>(true));
    RocketSprite = Ref<SpriteRenderer>::From(gameObject().GetComponent<SpriteRenderer>());
    if (!RocketSprite)
        RocketSprite = Ref<SpriteRenderer>::From(gameObject().GetComponentInChildren<SpriteRenderer>(true));
    rocketRig = Ref<Rigidbody2D>::From(gameObject().GetComponent<Rigidbody2D>());
    creationTime = static_cast<float>(gameObject().runtime().time().time);
}

// The direction is used as given, so the rocket flies at rocketSpeed only if it has unit length.
void RocketBehaviour::ShootRocket(Vector2 direction) {
    if (Rigidbody2D* body = rocketRig.get()) body->SetVelocity(direction * rocketSpeed);
}

void RocketBehaviour::Update() {
    if (vanishing_) return;
    if (Rigidbody2D* body = rocketRig.get()) {
        const Vector2 v = body->velocity();
        // A motionless rocket has no direction to face, so it keeps its last rotation.
        if (v.SqrMagnitude() > 0.0f) body->SetRotation(Vector2::SignedAngle(Vector2{0.0f, 1.0f}, v));
    }
    if (transform().position().Magnitude() > MAX_DISTANCE) gameObject().runtime().Destroy(&gameObject());
}

void RocketBehaviour::OnCollisionEnter2D(const Collision2D& collision) {
    // DestroyRocket leaves the object alive for a while, so contacts arriving in that time must be
    // dropped here.
    if (vanishing_ || gameObject().isDestroyed()) return;
    ++rocketCollisionsCount;
    if (DESTROY_ROCKETS) {
        DestroyRocket();
        return;
    }
    // Checked before the layer and arming tests, so the last allowed contact explodes whatever was
    // hit and however young the rocket is. With a limit of 3, two contacts can pass and the third
    // ends the flight.
    if (rocketCollisionsCount == rocketCollisionsLimit) {
        Explode();
        DestroyRocket();
        return;
    }
    GameObject* other = collision.gameObject;
    if (other && IsTarget(other->layer)) {
        const float age = static_cast<float>(gameObject().runtime().time().time) - creationTime;
        // A contact at age 0.2 is ignored without sound or spark, yet it has already been added to
        // rocketCollisionsCount.
        if (age < ARMING_TIME) return;
        Explode();
        DestroyRocket();
        if (other->layer == GameData::BULLET_LAYER()) gameObject().runtime().Destroy(other);
        return;
    }
    PlaySound("snd_bazooka_touch_wall");
    if (!bulletHitParticles.empty()) {
        // A floor's normal (0, 1) gives 90 degrees, which turns the spark's +x axis straight up.
        const ContactPoint2D& contact = collision.GetContact(0);
        // The spark's local +x is its emission axis: out of the surface along the normal.
        const float angle = std::atan2(contact.normal.y, contact.normal.x) * kRad2Deg;
        Templates::Instantiate(bulletHitParticles, contact.point, angle);
    }
}

// Passed to the blast as its push filter: objects on the bullet layer are the only ones it
// refuses.
bool RocketBehaviour::IsObjectAffectedByExplosion(const GameObject& object) {
    return object.layer != GameData::BULLET_LAYER();
}

void RocketBehaviour::Explode() {
    if (exploding) return;
    // Set before the blast, so a call back into Explode while it runs returns at once instead of
    // blasting again.
    exploding = true;
    Explosion::Settings blast;
    blast.centre = transform().position();
    blast.radius = explosionRadius;
    blast.power = explosionPower;
    blast.pushes = IsObjectAffectedByExplosion;
    Explosion::Blast(blast);
    PlaySound("snd_bazooka_explode");
    SpawnExplosion();
}

void RocketBehaviour::SpawnExplosion() {
    if (explosionParticles.empty()) return;
    if (GameObject* effect = Templates::Instantiate(explosionParticles, transform().position(), 0.0f))
        gameObject().runtime().Destroy(effect, EFFECT_LIFETIME);
}

// Stops physics, hides the sprite and ends trail emission now, but destroys the object only after
// VANISH_TIME, which leaves trail particles already in the air a second to fade. The flag keeps a
// second call from scheduling this again.
void RocketBehaviour::DestroyRocket() {
    if (vanishing_) return;
    vanishing_ = true;
    if (Rigidbody2D* body = rocketRig.get()) body->SetSimulated(false);
    if (SpriteRenderer* sprite = RocketSprite.get()) sprite->SetEnabled(false);
    if (ParticleSystem* trail = TrailParticle.get()) trail->emissionEnabled = false;
    gameObject().runtime().Destroy(&gameObject(), VANISH_TIME);
}

}  // namespace vk
