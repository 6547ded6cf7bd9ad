/*
 * Takes an enemy from life to death and back. A bullet, a blast, a hard knock or a saw reports its
 * cause and then calls EnableRagdoll, which ends in OnDead; leaving the play area calls OnDead
 * directly and leaves the ragdoll alone. The cause has to be reported first, because those reports
 * are skipped once isDead is set. OnDead and OnRessurected are the pair that flips isDead and
 * moves the shared ENEMIES_ALIVE count, and each returns early when there is nothing to change.
 */
#include "enemies/EnemyController.h"

#include "audio/AudioController.h"
#include "core/GameActions.h"
#include "core/SessionState.h"
#include "enemies/EnemyTriggerCollider.h"
#include "enemies/Ragdoll2D.h"
#include "enemies/WoundsManager.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "player/BulletBehaviour.h"
#include "player/PlayArea.h"

namespace vk {

// The count is shared by all enemies on the thread, so no single one of them can reset it.
VK_SESSION_STATE(EnemyController) {
    EnemyController::ENEMIES_ALIVE = 0;
}

VK_REGISTER_COMPONENT(EnemyController);

void EnemyController::Reflect(Reflector& r) {
    r.Field("killEnemyVelocityThreshold", killEnemyVelocityThreshold);
    r.Field("triggerCollider", triggerCollider);
    r.Field("ragdoll", ragdoll);
    r.Field("woundsManager", woundsManager);
    r.Field("animator", animator);
    r.Field("weaponObject", weaponObject);
    r.Field("weaponThrowVelocity", weaponThrowVelocity);
    r.Field("OnDeadEvent", OnDeadEvent);
    r.Method("OnExplosion", [this] { OnExplosion(); });
    r.Method("EnableRagdoll", [this] { EnableRagdoll(); });
    r.Method("DisableRagdoll", [this] { DisableRagdoll(); });
    r.Method("Ressurect", [this] { Ressurect(); });
    r.Method("SpawnTomb", [this] { SpawnTomb(); });
    r.Method("SetAnimatorState", [this](const EventArg& a) { SetAnimatorState(a.AsBool()); });
    r.Method("HideSpriteRenderers", [this](const EventArg& a) { HideSpriteRenderers(a.AsFloat()); });
}

// References that are already set are kept; only the empty ones are looked up on this object.
void EnemyController::Awake() {
    startingPos = transform().position();
    startingRot = transform().rotation();
    if (!ragdoll) ragdoll = Ref<Ragdoll2D>::From(gameObject().GetComponent<Ragdoll2D>());
    if (!woundsManager) woundsManager = Ref<WoundsManager>::From(gameObject().GetComponent<WoundsManager>());
    if (!animator) animator = Ref<Animator>::From(gameObject().GetComponent<Animator>());
    // The listener captures this, so its id is kept for OnDestroy to take it off again.
    if (EnemyTriggerCollider* trigger = triggerCollider.get())
        triggerListener_ =
            trigger->OnBulletHitEnemyTrigger.Add([this](Collider2D* c) { OnBulletHitEnemy(c); });
    // The reaction interface is not itself a Component, so it is cross-cast to one to be held in a
    // Ref; EnableRagdoll casts it back.
    if (auto* golem = gameObject().GetComponentInParent<IEnemyRagdollReaction>())
        GolemBehav = Ref<Component>::From(dynamic_cast<Component*>(golem));
    camera = Ref<Camera>::From(Camera::main());
    ++ENEMIES_ALIVE;
    counted_ = true;
}

void EnemyController::OnDestroy() {
    if (EnemyTriggerCollider* trigger = triggerCollider.get())
        trigger->OnBulletHitEnemyTrigger.Remove(triggerListener_);
    // OnDead has already taken a dead enemy off the count. With two enemies and one killed the
    // count is 1: destroying the corpse leaves it at 1, destroying the living one brings it to 0.
    // An enemy whose Awake never ran has counted_ false and takes nothing off.
    if (counted_ && !isDead) --ENEMIES_ALIVE;
    counted_ = false;
}

bool EnemyController::RagdollOn() const {
    Ragdoll2D* r = ragdoll.get();
    return r && r->RagdollEnabled();
}

void EnemyController::Report(DeathCause cause) {
    if (!GameActions::OnEnemyDeathWithCause.Empty()) GameActions::OnEnemyDeathWithCause.Invoke(this, cause);
}

// A corpse can still be shot: the report and the sound are for the living, while the push below
// applies either way.
void EnemyController::OnBulletHitEnemy(Collider2D* bulletCollider) {
    if (!bulletCollider) return;
    GameObject& bullet = bulletCollider->gameObject();
    if (!isDead) {
        if (auto* behaviour = bullet.GetComponent<BulletBehaviour>()) behaviour->OnEnemyKill();
        Report(DeathCause::Bullet);
        if (AudioController* audio = AudioController::instance())
            audio->Play("snd_lighting_bolt_destruction_on_death");
    }
    Vector2 velocity;
    if (Rigidbody2D* body = bulletCollider->attachedRigidbody()) velocity = body->velocity();
    // Only the bullet's direction matters, not its speed: a velocity of (3, 4) becomes (0.6, 0.8)
    // and then a force of (300, 400).
    const Vector2 force = velocity.Normalized() * hitForce;
    EnableRagdoll();
    if (Ragdoll2D* r = ragdoll.get()) r->AddForceAtPosition(force, bullet.transform().position());
}

void EnemyController::OnExplosion() {
    if (!isDead) Report(DeathCause::Grenade);
    EnableRagdoll();
    if (WoundsManager* w = woundsManager.get()) w->EnableWounds(false);
}

// The speed is that of the two bodies relative to each other, so a heavy thing falling on a
// standing enemy counts as much as the enemy's own fall. A speed exactly at the threshold kills.
void EnemyController::OnCollisionEnter2D(const Collision2D& collision) {
    const float speed = collision.relativeVelocity.Magnitude();
    if (speed < killEnemyVelocityThreshold || !collision.gameObject) return;
    const std::string& layer = LayerMask::LayerToName(collision.gameObject->layer);
    if (layer == "Grenade" || layer == "Rocket" || layer == "Trampoline") return;
    // Bullets reach a figure only through its hit area; one that bounces off a piece of armour is
    // the armour's business, not a knock.
    if (layer == BulletBehaviour::kLayerName) return;
    // A figure already in ragdoll goes on bumping into things; stopping here keeps those bumps
    // from launching it again.
    if (RagdollOn()) return;
    if (!isDead) Report(layer == kLayerName ? DeathCause::OtherEnemy : DeathCause::OtherObject);
    if (WoundsManager* w = woundsManager.get()) w->EnableWounds(true);
    EnableRagdoll();
    // The figure is thrown along the first contact's normal, faster for a harder knock: a speed of
    // 5 gives 5 * 4 = 20.
    if (Ragdoll2D* r = ragdoll.get())
        r->ApplyRootVelocity(collision.GetContact(0).normal * (speed * fallingVelocityMultipler));
}

void EnemyController::HitByDeadlySaw(Vector2 position, float force) {
    if (!RagdollOn()) {
        if (!isDead) Report(DeathCause::DeadlySaw);
        EnableRagdoll();
    }
    // Outside the check above, so each call pushes the figure away from the saw, even when the
    // ragdoll was already on.
    if (Ragdoll2D* r = ragdoll.get())
        r->ApplyRootVelocity((transform().position() - position).Normalized() * force);
    if (WoundsManager* w = woundsManager.get()) w->EnableWounds(false);
}

// Runs again on each update spent outside, but isDead lets the report and the death through only
// once.
void EnemyController::Update() {
    if (!PlayArea::IsOutside(transform().position(), camera.get())) return;
    if (!isDead) Report(DeathCause::Falling);
    OnDead();
}

// Called again for hits on a corpse. The weapon is thrown once and OnDead returns early, but the
// reaction is told each time and must cope with repeats.
void EnemyController::EnableRagdoll() {
    if (Ragdoll2D* r = ragdoll.get()) r->EnableRagdoll();
    if (Component* golem = GolemBehav.get())
        if (auto* reaction = dynamic_cast<IEnemyRagdollReaction*>(golem)) reaction->OnEnemyRagdollEnabled();
    ThrowWeapon(weaponThrowVelocity);
    OnDead();
}

void EnemyController::ThrowWeapon(Vector2 velocity) {
    GameObject* weapon = weaponObject.get();
    if (!weapon) return;
    auto* body = weapon->AddComponent<Rigidbody2D>();
    body->SetVelocity(velocity);
    auto* shape = weapon->AddComponent<PolygonCollider2D>();
    // Fit the outline to the weapon's picture where there is one.
    Rect r{};
    // The four corners of the picture's local rectangle, in order round it: x -1, y 0, width 2,
    // height 1 gives (-1, 0), (1, 0), (1, 1), (-1, 1).
    if (auto* sprite = weapon->GetComponent<SpriteRenderer>(); sprite && sprite->LocalRect(r))
        shape->SetPoints(
            {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}});
    // Once detached, the weapon no longer moves with the figure or fades with it in
    // HideSpriteRenderers.
    weapon->transform().SetParent(nullptr);
    // Emptying the reference makes later calls return early instead of adding a second body and
    // collider.
    weaponObject.reset();
}

void EnemyController::DisableRagdoll() {
    if (Ragdoll2D* r = ragdoll.get()) r->DisableRagdoll();
}

void EnemyController::OnDead() {
    if (isDead) return;
    SpawnTomb();
    SetAnimatorState(false);
    // State and count change before the events go out, so a listener to the last death already
    // reads ENEMIES_ALIVE as 0, and a nested call to OnDead returns early.
    isDead = true;
    --ENEMIES_ALIVE;
    GameActions::OnEnemyDie.Rise();
    GameActions::OnSpecificEnemyDie.Rise(&gameObject());
    if (AudioController* audio = AudioController::instance()) {
        const int count = audio->CalculateSoundCount(kDeathSoundPrefix);
        if (count > 0) {
            // The upper bound is exclusive and the sounds are numbered from 1: with three of them,
            // Range(1, 4) picks 1, 2 or 3.
            const int n = gameObject().runtime().random().Range(1, count + 1);
            audio->Play(kDeathSoundPrefix + std::to_string(n));
        }
    }
    OnDeadEvent.Invoke();
}

void EnemyController::Ressurect() {
    OnRessurected();
}

// Does nothing for a living enemy. The events are raised before the figure is moved, so a listener
// that looks at once finds it alive but still where it fell.
void EnemyController::OnRessurected() {
    if (!isDead) return;
    SetAnimatorState(true);
    isDead = false;
    ++ENEMIES_ALIVE;
    GameActions::OnEnemyRessurection.Rise();
    GameActions::OnSpecificEnemyRessurection.Rise(&gameObject());
    transform().SetPositionAndRotation(startingPos, startingRot);
    // The physics body gets the same pose as the transform, so the two agree on where the enemy
    // stands.
    if (auto* body = gameObject().GetComponent<Rigidbody2D>()) {
        body->SetPosition(startingPos);
        body->SetRotation(startingRot);
    }
    DisableRagdoll();
    // Clears the motion left from the fall, so the figure does not start its new life moving.
    if (Ragdoll2D* r = ragdoll.get()) r->ResetVelocity();
    if (WoundsManager* w = woundsManager.get()) w->DisableWounds();
}

void EnemyController::SetAnimatorState(bool state) {
    if (Animator* a = animator.get()) a->SetEnabled(state);
}

void EnemyController::SpawnTomb() {
    // One tombstone per enemy: a second death finds the first stone still referenced and keeps it.
    if (Tombstone) return;
    Runtime& rt = gameObject().runtime();
    if (!rt.FindObjectOfType<IEnemyNecromancer>()) return;
    // At the enemy's own starting spot, where it will stand again; with the level's enemies all under
    // one parent, a tombstone at the parent's origin would be no one's.
    if (GameObject* tomb =
            Templates::Instantiate(kTombstoneTemplate, startingPos, 0.0f, transform().parent()))
        Tombstone = tomb->ref();
}

void EnemyController::HideSpriteRenderers(float value) {
    // The value is an alpha, so 0 hides and 1 shows fully; the colour itself is kept.
    for (SpriteRenderer* s : gameObject().GetComponentsInChildren<SpriteRenderer>(true)) s->color.a = value;
}

}  // namespace vk
