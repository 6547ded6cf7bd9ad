/*
 * Turns bullets, blasts and hard knocks into the hostage's death. All three paths go through
 * EnableRagdoll, which ends in OnDead, where isDead lets the event and the sound out once. Bullets
 * arrive through a callback on the trigger collider, subscribed in Awake and removed in OnDestroy.
 */
#include "enemies/HostageController.h"

#include "audio/AudioController.h"
#include "core/GameActions.h"
#include "enemies/EnemyTriggerCollider.h"
#include "enemies/Ragdoll2D.h"
#include "enemies/WoundsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"

namespace vk {

VK_REGISTER_COMPONENT(HostageController);

void HostageController::Reflect(Reflector& r) {
    r.Field("killHostageVelocityThreshold", killHostageVelocityThreshold);
    r.Field("triggerCollider", triggerCollider);
    r.Field("ragdoll", ragdoll);
    r.Field("woundsManager", woundsManager);
    r.Method("OnExplosion", [this] { OnExplosion(); });
    r.Method("EnableRagdoll", [this] { EnableRagdoll(); });
}

void HostageController::Awake() {
    if (!ragdoll) ragdoll = Ref<Ragdoll2D>::From(gameObject().GetComponent<Ragdoll2D>());
    if (!woundsManager) woundsManager = Ref<WoundsManager>::From(gameObject().GetComponent<WoundsManager>());
    // The callback captures this, so its handle is kept for OnDestroy; left subscribed, it would
    // be called on a destroyed hostage.
    if (EnemyTriggerCollider* trigger = triggerCollider.get())
        triggerListener_ = trigger->OnBulletHitEnemyTrigger.Add([this](Collider2D* c) { OnBulletHit(c); });
}

void HostageController::OnDestroy() {
    if (EnemyTriggerCollider* trigger = triggerCollider.get())
        trigger->OnBulletHitEnemyTrigger.Remove(triggerListener_);
}

void HostageController::OnCollisionEnter2D(const Collision2D& collision) {
    const float speed = collision.relativeVelocity.Magnitude();
    // The threshold itself counts as a hard knock: by default 3.9 is ignored and 4.0 kills.
    if (speed < killHostageVelocityThreshold || !collision.gameObject) return;
    // Unlike an enemy, a hostage is hurt by a rocket.
    const std::string& layer = LayerMask::LayerToName(collision.gameObject->layer);
    if (layer == "Grenade" || layer == "Trampoline") return;
    Ragdoll2D* r = ragdoll.get();
    // Only the knock that starts the ragdoll sets the root velocity; a later one goes straight to
    // the wounds. At speed 6 the root leaves along the contact normal at 6 * 1 = 6.
    if (r && !r->RagdollEnabled()) {
        EnableRagdoll();
        r->ApplyRootVelocity(collision.GetContact(0).normal * (speed * fallingVelocityMultipler));
    } else if (!r) {
        // A hostage without a ragdoll still has to die, and EnableRagdoll reaches OnDead either
        // way.
        EnableRagdoll();
    }
    if (WoundsManager* w = woundsManager.get()) w->EnableWounds(true);
}

void HostageController::OnBulletHit(Collider2D* other) {
    if (!other) return;
    Vector2 velocity;
    if (Rigidbody2D* body = other->attachedRigidbody()) velocity = body->velocity();
    // This must come before the push: bones take a force only once EnableBone has given them a
    // body.
    EnableRagdoll();
    // Only the bullet's direction counts, not its speed: a velocity of (3, 4) becomes (0.6, 0.8)
    // and gives a force of (60, 80).
    if (Ragdoll2D* r = ragdoll.get())
        r->AddForceAtPosition(velocity.Normalized() * hitForce, other->transform().position());
}

void HostageController::OnExplosion() {
    EnableRagdoll();
    // A blast shows the wound pictures without the blood bursts.
    if (WoundsManager* w = woundsManager.get()) w->EnableWounds(false);
}

void HostageController::EnableWounds() {
    if (WoundsManager* w = woundsManager.get()) w->EnableWounds(true);
}

void HostageController::EnableRagdoll() {
    if (Ragdoll2D* r = ragdoll.get()) r->EnableRagdoll();
    OnDead();
}

void HostageController::OnDead() {
    if (isDead) return;
    isDead = true;
    GameActions::OnHostageDie.Rise();
    if (AudioController* audio = AudioController::instance()) audio->Play("snd_death_hostage");
}

}  // namespace vk
