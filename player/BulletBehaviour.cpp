/*
 * Runs a bullet from launch to removal. ShootBullet gives it speed and facing, then the physics
 * engine moves and bounces it while the contact callbacks correct speed, facing and direction. New
 * contacts and exact reversals both go through HandleContact, which counts them and decides when
 * the bullet is used up. Awake and OnDestroy keep the shared BULLETS_EXISTS count in step, and the
 * shared DESTROY_BULLETS flag shortens the life of bullets in flight. FixedUpdate stores the
 * velocity that OnCollisionStay2D later compares with.
 */
#include "player/BulletBehaviour.h"

#include <cmath>

#include "audio/AudioController.h"
#include "core/GameActions.h"
#include "core/Globals.h"
#include "core/SceneNames.h"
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
#include "player/IBulletPathChanger.h"
#include "player/PlayArea.h"

namespace vk {

// These statics belong to no single bullet, so they are put back here rather than in Awake, which
// would wipe the count of bullets already flying.
VK_SESSION_STATE(BulletBehaviour) {
    BulletBehaviour::BULLETS_EXISTS = 0;
    BulletBehaviour::DESTROY_BULLETS = false;
}

VK_REGISTER_COMPONENT(BulletBehaviour);

namespace {
// Two unit directions count as exact opposites when their sum is this close to zero (squared):
// float rounding never leaves an exact zero, but a real turn leaves far more than this.
constexpr float kZeroSqr = 1e-10f;

// The search climbs to parents, so the collider may sit on a child of the object that redirects
// bullets.
IBulletPathChanger* FindPathChanger(Collider2D* other) {
    if (!other) return nullptr;
    return other->gameObject().GetComponentInParent<IBulletPathChanger>();
}
}  // namespace

void BulletBehaviour::Reflect(Reflector& r) {
    r.Field("bulletHitParticles", bulletHitParticles);
    r.Method("ShootBullet", [this](const EventArg&) { ShootBullet(transform().right()); });
}

void BulletBehaviour::Awake() {
    Runtime& rt = gameObject().runtime();
    physicalBody = Ref<Rigidbody2D>::From(gameObject().GetComponent<Rigidbody2D>());
    // CharacterController::OnBulletHit reads this to ignore a bullet that has just left the
    // muzzle.
    creationTime = static_cast<float>(rt.time().time);
    ++BULLETS_EXISTS;
    counted_ = true;
    camera = Ref<Camera>::From(Camera::main());
    bulletCollisionsLimit = Globals::normalLevelMaxBulletCollisions;
    if (rt.activeSceneName() == scenes::kBonusGameRoom)
        bulletCollisionsLimit = Globals::bonusLevelMaxBulletCollisions;
}

// counted_ pairs this decrement with the increment in Awake, so the total drops once per counted
// bullet. The count falls before the event is raised, so listeners read the new total.
void BulletBehaviour::OnDestroy() {
    if (!counted_) return;
    counted_ = false;
    --BULLETS_EXISTS;
    GameActions::OnBulletDestroyed.Rise();
}

// The length of direction does not matter: it is normalised and bulletSpeed sets the pace.
void BulletBehaviour::ShootBullet(Vector2 direction) {
    if (AudioController* audio = AudioController::instance()) audio->Play("snd_lighting_bolt_start");
    const Vector2 d = direction.Normalized();
    if (Rigidbody2D* body = physicalBody.get()) body->SetVelocity(d * bulletSpeed);
    FaceDirection(d);
}

// Mirrors the velocity about a surface normal: v = (3, -4) and n = (0, 1) give a dot product of
// -4, so v + 8n = (3, 4), rescaled to (15, 20) at speed 25.
void BulletBehaviour::ReflectVelocity(Vector2 normal) {
    Rigidbody2D* body = physicalBody.get();
    if (!body) return;
    const Vector2 n = normal.Normalized();
    const Vector2 v = body->velocity();
    body->SetVelocity((v - n * (2.0f * Vector2::Dot(v, n))).Normalized() * bulletSpeed);
}

void BulletBehaviour::OnEnemyKill() {
    ++killedEnemyCount;
    if (!GameActions::OnBulletCombo.Empty()) GameActions::OnBulletCombo.Invoke(killedEnemyCount);
}

void BulletBehaviour::PlayCollisionSound() {
    const int variant = gameObject().runtime().random().Range(1, 3);
    if (AudioController* audio = AudioController::instance())
        audio->Play("snd_lighting_bolt_ricochet_" + std::to_string(variant));
}

void BulletBehaviour::Update() {
    if (PlayArea::IsOutside(transform().position(), camera.get()))
        gameObject().runtime().Destroy(&gameObject());
}

void BulletBehaviour::FixedUpdate() {
    if (Rigidbody2D* body = physicalBody.get()) bulletVelocity = body->velocity();
}

void BulletBehaviour::OnCollisionEnter2D(const Collision2D& collision) {
    HandleContact(collision);
}

void BulletBehaviour::OnCollisionStay2D(const Collision2D& collision) {
    Rigidbody2D* body = physicalBody.get();
    if (!body) return;
    // Turned exactly back on itself while still touching: that was another bounce.
    const Vector2 sum = body->velocity().Normalized() + bulletVelocity.Normalized();
    if (sum.SqrMagnitude() < kZeroSqr) HandleContact(collision);
}

// The bounce may have changed the speed, so it is restored once contact ends, and the bullet is
// turned to its new course.
void BulletBehaviour::OnCollisionExit2D(const Collision2D&) {
    Rigidbody2D* body = physicalBody.get();
    if (!body) return;
    const Vector2 d = body->velocity().Normalized();
    body->SetVelocity(d * bulletSpeed);
    FaceDirection(d);
}

void BulletBehaviour::HandleContact(const Collision2D& collision) {
    if (gameObject().isDestroyed()) return;
    const ContactPoint2D& contact = collision.GetContact(0);
    IBulletPathChanger* changer = FindPathChanger(collision.collider);

    PlayCollisionSound();
    ++bulletCollisionsCount;
    if (DESTROY_BULLETS) ++afterDestroyColisions;

    if (!bulletHitParticles.empty()) {
        // The spark's local +x is its emission axis; turn it along the normal, out of the surface.
        const float angle = std::atan2(contact.normal.y, contact.normal.x) * kRad2Deg;
        Templates::Instantiate(bulletHitParticles, contact.point, angle);
    }
    if (!GameActions::OnRicochet.Empty()) GameActions::OnRicochet.Invoke();

    // This overrides the direction the engine's bounce produced, at full bullet speed.
    if (changer)
        if (Rigidbody2D* body = physicalBody.get())
            body->SetVelocity(changer->ReflectionDirection().Normalized() * bulletSpeed);

    // With a limit of 20 the twentieth contact removes the bullet. While DESTROY_BULLETS is set,
    // the third contact does so, as 3 is the first count above AFTER_DESTROY_HITS.
    if (bulletCollisionsCount == bulletCollisionsLimit || afterDestroyColisions > AFTER_DESTROY_HITS)
        gameObject().runtime().Destroy(&gameObject());
}

// Points local +x along d, so (0, 1) gives 90 degrees. The body is turned when there is one,
// keeping physics and transform in agreement.
void BulletBehaviour::FaceDirection(Vector2 d) {
    const float angle = std::atan2(d.y, d.x) * kRad2Deg;
    if (Rigidbody2D* body = physicalBody.get())
        body->SetRotation(angle);
    else
        transform().SetRotation(angle);
}

}  // namespace vk
