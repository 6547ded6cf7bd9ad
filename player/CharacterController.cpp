/*
 * Turns aim positions into shots and hits into lost lives. The aim calls go through UpdateArm,
 * which turns the arm and returns the direction; on release ShootBullet launches from the muzzle
 * with it and the arm is sent back to rest. Hard collisions, blasts, saws and bullets all end in
 * OnLifeLost, where CharacterLifes decides whether the hit counts before blood is shown.
 */
#include "player/CharacterController.h"

#include "core/GameActions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsGuard.h"
#include "platform/render/ParticleSystem.h"
#include "player/BulletBehaviour.h"
#include "player/CharacterAnimations.h"
#include "player/CharacterLifes.h"
#include "player/GunFireParticles.h"

namespace vk {

VK_REGISTER_COMPONENT(CharacterController);

void CharacterController::Reflect(Reflector& r) {
    r.Field("killEnemyVelocityThreshold", killEnemyVelocityThreshold);
    r.Field("bulletTemplate", bulletTemplate);
    r.Field("bulletType", bulletType);
    r.Field("characterLifes", characterLifes);
    r.Field("gunParticles", gunParticles);
    r.Field("bloodParticles", bloodParticles);
    r.Field("shootPoint", shootPoint);
    r.Field("armTransform", armTransform);
    r.Method("OnExplosion", [this] { OnExplosion(); });
    r.Method("OnBulletHit", [this](const EventArg& a) { OnBulletHit(a.object.get()); });
    r.Method("OnDeadlySawHit", [this] { OnDeadlySawHit(); });
}

void CharacterController::Awake() {
    animations = Ref<CharacterAnimations>::From(gameObject().GetComponent<CharacterAnimations>());
    // A reference set by level data wins; the component on this object is the fallback.
    if (!characterLifes)
        characterLifes = Ref<CharacterLifes>::From(gameObject().GetComponent<CharacterLifes>());
}

Vector2 CharacterController::UpdateArm(Vector2 lookAt) {
    GameObject* arm = armTransform.get();
    // Without an arm the shot goes straight down.
    if (!arm) return Vector2{0.0f, -1.0f} * 2.0f;
    const Vector2 d = (lookAt - arm->transform().position()).Normalized() * 2.0f;
    if (!PhysicsGuard::IsFinite(d)) return d;  // no real aim: the arm stays, the shot is refused
    // Measured from straight down: at rest the arm hangs down, aiming right is +90.
    const float angle = Vector2::SignedAngle(Vector2{0.0f, -1.0f}, d);
    arm->transform().SetRotation(angle);
    return d;
}

void CharacterController::OnAimBegin(Vector2 position) {
    UpdateArm(position);
    if (CharacterAnimations* a = animations.get()) a->OnAiming();
}

void CharacterController::OnAimUpdate(Vector2 position) {
    UpdateArm(position);
}

// The arm turns before the muzzle position is read, so a shootPoint that moves with the arm is
// taken in its final place.
void CharacterController::OnAimEnd(Vector2 position) {
    ShootBullet(UpdateArm(position));  // the bullet takes the direction's length off
    if (CharacterAnimations* a = animations.get()) a->OnStopAiming();
}

void CharacterController::ShootBullet(Vector2 direction) {
    const Vector2 muzzle = shootPoint ? shootPoint->transform().position() : transform().position();
    // Both checks come before the template is instantiated, so a refused shot leaves no bullet to
    // count and raises no event.
    if (!PhysicsGuard::Finite(this, "shot direction", direction) ||
        !PhysicsGuard::Extent(this, "muzzle", muzzle))
        return;
    GameObject* bullet = Templates::Instantiate(bulletTemplate, muzzle, 0.0f);
    // A failed spawn clears the reference, so it does not keep pointing at the previous bullet.
    loadedBullet = bullet ? bullet->ref() : Ref<GameObject>();
    if (!bullet) return;
    if (auto* behaviour = bullet->GetComponent<BulletBehaviour>()) behaviour->ShootBullet(direction);
    // Raised after the launch, so listeners receive a bullet that already has its velocity.
    GameActions::OnPlayerShoot.Rise(bullet);
    if (GunFireParticles* flash = gunParticles.get()) flash->OnShoot();
}

// The threshold itself counts: at 4.0 a body closing at exactly 4 costs a life, one at 3.9 does
// not.
void CharacterController::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.relativeVelocity.Magnitude() >= killEnemyVelocityThreshold)
        OnLifeLost(collision.GetContact(0).point);
}

void CharacterController::OnLifeLost(Vector2 position) {
    CharacterLifes* lifes = characterLifes.get();
    // Blood appears only for a hit that counts, so hits within the grace period show nothing.
    if (!lifes || !lifes->OnLifeLost()) return;
    if (ParticleSystem* blood = bloodParticles.get()) {
        blood->transform().SetPosition(position);
        blood->Play(true);
    }
}

void CharacterController::OnExplosion() {
    OnLifeLost(transform().position() + Vector2{0.0f, 1.0f});
}

// The offset follows the character's own up axis, unlike the world-up offset in OnExplosion:
// turned by 90 degrees, it points to (-1, 0).
void CharacterController::OnDeadlySawHit() {
    OnLifeLost(transform().position() + transform().up());
}

void CharacterController::OnBulletHit(GameObject* bullet) {
    if (!bullet) return;
    auto* behaviour = bullet->GetComponent<BulletBehaviour>();
    const double now = gameObject().runtime().time().time;
    // A bullet created at 5.00 and touching at 5.01 is ignored and flies on; at 5.03 it hits. An
    // object without BulletBehaviour skips this age test.
    if (behaviour && now - behaviour->creationTime < MIN_BULLET_LIFE_TIME) return;
    OnLifeLost(bullet->transform().position());
    // The bullet is used up even when the grace period spared the character.
    gameObject().runtime().Destroy(bullet);
}

}  // namespace vk
