/*
 * Runs a thrown explosive from spawn to blast. A timed grenade goes off when Update has counted
 * its fuse down and merely bounces until then, while a contact-fused one goes off through
 * ContactFuse, which the collision callbacks share. Explode releases any fragments, applies the
 * blast, then removes the grenade and leaves an effect and a sound behind. Leaving the play area
 * or touching a barrier removes it without a blast. Awake and OnDestroy keep the shared
 * GRENADES_EXISTS count, which includes fragments.
 */
#include "player/GrenadeBehaviour.h"

#include "audio/AudioController.h"
#include "core/Explosion.h"
#include "core/GameActions.h"
#include "core/GameData.h"
#include "core/SessionState.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/GrenadeCountdown.h"
#include "player/IBulletPathChanger.h"
#include "player/PlayArea.h"

namespace vk {

VK_REGISTER_COMPONENT(GrenadeBehaviour);

VK_SESSION_STATE(GrenadeBehaviour) {
    GrenadeBehaviour::GRENADES_EXISTS = 0;
}

namespace {
void PlaySound(const char* name) {
    if (AudioController* audio = AudioController::instance()) audio->Play(name);
}
}  // namespace

void GrenadeBehaviour::Reflect(Reflector& r) {
    r.Field("timeToExplode", timeToExplode);
    r.Field("explosionRadius", explosionRadius);
    r.Field("explosionPower", explosionPower);
    r.Field("throwRotationSpeed", throwRotationSpeed);
    r.Field("explosionTemplate", explosionTemplate);
    r.Field("grenadeCountdownTemplate", grenadeCountdownTemplate);
    r.Field("grenadeTemplate", grenadeTemplate);
    r.Field("explodeByCollsion", explodeByCollsion);
    r.Field("ClusterExplode", ClusterExplode);
    r.Field("ClusterFragment", ClusterFragment);
    r.Field("ClusterNumber", ClusterNumber);
    r.Method("Explode", [this] { Explode(); });
    r.Method("OnAnotherGrenadeExplosion", [this] { OnAnotherGrenadeExplosion(); });
}

void GrenadeBehaviour::Awake() {
    physicalBody = Ref<Rigidbody2D>::From(gameObject().GetComponent<Rigidbody2D>());
    ++GRENADES_EXISTS;
    counted_ = true;
    // The countdown works on a copy, leaving timeToExplode as the full fuse length that fragments
    // take over.
    timeLeftToExplode = timeToExplode;
    // A contact-fused grenade has no time to show, so it gets no number.
    if (!explodeByCollsion && !grenadeCountdownTemplate.empty()) {
        if (GameObject* number =
                Templates::Instantiate(grenadeCountdownTemplate, transform().position(), 0.0f)) {
            // The number is spawned without a parent, so it would outlive the grenade if OnDestroy
            // did not remove it through this reference.
            counter = number->ref();
            grenadeCountdown = Ref<GrenadeCountdown>::From(number->GetComponent<GrenadeCountdown>());
            if (GrenadeCountdown* countdown = grenadeCountdown.get()) countdown->SetConnections(this);
        }
    }
    camera = Ref<Camera>::From(Camera::main());
}

void GrenadeBehaviour::OnDestroy() {
    if (GameObject* number = counter.get()) gameObject().runtime().Destroy(number);
    if (!counted_) return;
    counted_ = false;
    // The count drops before the event, so listeners see the number of grenades still left.
    --GRENADES_EXISTS;
    GameActions::OnBulletDestroyed.Rise();
}

void GrenadeBehaviour::ThrowGrenade(Vector2 throwForce) {
    PlaySound("snd_grenade_throw");
    Rigidbody2D* body = physicalBody.get();
    if (!body) return;
    // An impulse changes velocity by impulse over mass: (6, 3) on a mass of 2 adds (3, 1.5).
    body->AddForce(throwForce, ForceMode2D::Impulse);
    // A throw to the right spins clockwise.
    const float side = throwForce.x < 0.0f ? -1.0f : 1.0f;
    body->SetAngularVelocity(-side * throwRotationSpeed);
}

void GrenadeBehaviour::Update() {
    // A grenade already marked for destruction can still be updated, and must not go off
    // afterwards.
    if (gameObject().isDestroyed()) return;
    timeLeftToExplode -= gameObject().runtime().time().deltaTime;
    // Tested before the fuse, so a grenade that leaves the area in the frame its time runs out
    // disappears without a blast.
    if (PlayArea::IsOutside(transform().position(), camera.get())) {
        DestroyGrenade();
        return;
    }
    if (timeLeftToExplode <= 0.0f && !explodeByCollsion) Explode();
}

void GrenadeBehaviour::OnCollisionEnter2D(const Collision2D& collision) {
    if (exploding || gameObject().isDestroyed()) return;
    if (collision.collider)
        if (auto* changer = collision.collider->gameObject().GetComponentInParent<IBulletPathChanger>()) {
            // Only the direction changes: a grenade arriving at speed 8 leaves at 8, where a
            // bullet would be reset to its fixed speed. Returning afterwards keeps a path changer
            // from setting off a contact fuse.
            if (Rigidbody2D* body = physicalBody.get())
                body->SetVelocity(changer->ReflectionDirection().Normalized() * body->velocity().Magnitude());
            return;
        }
    if (!explodeByCollsion) {
        PlaySound("snd_potion_ricochet");
        return;
    }
    ContactFuse(collision);
}

// A contact-fused shot still touching what it met too soon to go off (a fragment born against the
// floor, a grenade resting on its own thrower) goes off once that contact would set it off. It
// used to lie there for ever, counted as a shot in flight, and the level never ended.
void GrenadeBehaviour::OnCollisionStay2D(const Collision2D& collision) {
    if (!explodeByCollsion || exploding || gameObject().isDestroyed()) return;
    if (collision.collider && collision.collider->gameObject().GetComponentInParent<IBulletPathChanger>())
        return;
    // Kept awake while it waits: a body asleep on what it touches hears no more of the contact.
    if (ContactFuse(collision))
        if (Rigidbody2D* body = physicalBody.get()) body->WakeUp();
}

// Returns true only when the contact came too soon and must be tried again; the caller then keeps
// the body awake. After a blast, a removal or a contact that does not matter it returns false.
bool GrenadeBehaviour::ContactFuse(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    if (!other) return false;
    if (other->CompareTag("Barrier")) {
        DestroyGrenade();
        return false;
    }
    if (other->CompareTag("Trampoline")) return false;
    const bool ownSide =
        other->layer == GameData::PLAYER_LAYER() || other->layer == GameData::GRENADE_LAYER();
    // Touching the player or grenade layer counts only after SAFE_CONTACT_AGE, so a throw does not
    // go off in the thrower's hand. A fragment must also be older than zero: born against the
    // floor at age 0 it waits, and the next contact with a positive age sets it off.
    if ((!ownSide || Age() > SAFE_CONTACT_AGE) && (!ClusterFragment || Age() > 0.0f)) {
        Explode();
        return false;
    }
    return true;
}

void GrenadeBehaviour::Explode() {
    if (exploding) return;
    // Set before the blast, so anything the blast triggers that calls Explode on this grenade
    // again returns at once.
    exploding = true;
    // Fragments are made before this grenade is removed, so the live count rises before it falls
    // and does not touch zero in between.
    if (ClusterExplode) SpawnFragments();

    Explosion::Settings blast;
    blast.centre = transform().position();
    blast.radius = explosionRadius;
    blast.power = explosionPower;
    // One filter picks what the blast pushes, the other what it notifies; an object can be told of
    // the blast without being moved.
    blast.pushes = IsObjectAffectedByExplosion;
    blast.tells = IsToldOfExplosion;
    Explosion::Blast(blast);

    // The effect is placed from this grenade's transform after this call, which relies on
    // destruction being deferred.
    DestroyGrenade();
    SpawnExplosionVFX();
    PlaySound("snd_potion_and_debris_explode");
}

void GrenadeBehaviour::SpawnFragments() {
    if (grenadeTemplate.empty() || ClusterNumber <= 0) return;
    const Vector2 at = transform().position();
    // Whole degrees: 5 fragments stand 72 apart, while 7 stand 51 apart and leave 54 between the
    // last and the first.
    const int step = 360 / ClusterNumber;
    for (int i = 0; i < ClusterNumber; ++i) {
        GameObject* fragment = Templates::Instantiate(grenadeTemplate, transform().parent());
        if (!fragment) continue;
        auto* shard = fragment->GetComponent<GrenadeBehaviour>();
        // Done before the fragment is placed and pushed, so it already has its contact fuse and
        // reduced blast when it meets anything.
        if (shard) shard->setAsFragment(*this, FRAGMENT_MODIFIER);
        // The rotation must be set before right() is read below. With 4 fragments, number 1 is
        // turned by 90 degrees and so sits directly above the centre.
        fragment->transform().SetPositionAndRotation(at, static_cast<float>(step * i));
        fragment->transform().SetPosition(at + fragment->transform().right() * FRAGMENT_OFFSET);
        // The push runs from the centre to the fragment, so without the offset just applied it
        // would be zero.
        ApplyExplosionForce(*fragment, explosionPower * FRAGMENT_PUSH);
    }
}

void GrenadeBehaviour::setAsFragment(const GrenadeBehaviour& parentGrenade, float modifier) {
    exploding = false;
    // Together with the zero ClusterNumber below, this stops a fragment from splitting again.
    ClusterExplode = false;
    explodeByCollsion = true;
    ClusterFragment = true;
    ClusterNumber = 0;
    // Radius and power come from the parent rather than the fragment's template; a parent radius
    // of 4 with a modifier of 0.5 would give 2.
    explosionRadius = parentGrenade.explosionRadius * modifier;
    explosionPower = parentGrenade.explosionPower * modifier;
    timeToExplode = parentGrenade.timeToExplode;
    timeLeftToExplode = timeToExplode;
    // Contact-fused now: a fuse number made for the template has nothing to count.
    if (GameObject* number = counter.get()) gameObject().runtime().Destroy(number);
    // Dropped so that OnDestroy does not ask for the same number to be destroyed again.
    counter = {};
    grenadeCountdown = {};
}

// The vector is not normalised, so the force grows with distance: an object 2 units away is pushed
// twice as hard as one at 1 unit.
void GrenadeBehaviour::ApplyExplosionForce(GameObject& pushable, float explosionForce) const {
    if (auto* body = pushable.GetComponent<Rigidbody2D>())
        body->AddForce((pushable.transform().position() - transform().position()) * explosionForce,
                       ForceMode2D::Force);
}

// Projectiles and the player are not thrown about by a blast; hits on them are left to
// notifications.
bool GrenadeBehaviour::IsObjectAffectedByExplosion(const GameObject& object) {
    return object.layer != GameData::BULLET_LAYER() && object.layer != GameData::GRENADE_LAYER() &&
           object.layer != GameData::PLAYER_LAYER();
}

// Fragments are left out, so the parent's blast does not notify the pieces it has just released.
// Objects without GrenadeBehaviour are told.
bool GrenadeBehaviour::IsToldOfExplosion(const GameObject& object) {
    const auto* projectile = object.GetComponent<GrenadeBehaviour>();
    return !(projectile && projectile->ClusterFragment);
}

void GrenadeBehaviour::SpawnExplosionVFX() {
    if (explosionTemplate.empty()) return;
    // The effect is an object of its own that outlives the grenade, so its removal is scheduled
    // here.
    if (GameObject* effect = Templates::Instantiate(explosionTemplate, transform().position(), 0.0f))
        gameObject().runtime().Destroy(effect, EFFECT_LIFETIME);
}

void GrenadeBehaviour::SetCounterActive(bool active) {
    if (GameObject* number = counter.get()) number->SetActive(active);
}

void GrenadeBehaviour::DestroyGrenade() {
    gameObject().runtime().Destroy(&gameObject());
}

}  // namespace vk
