/*
 * Fires rockets from an enemy at a fixed angle until that enemy is dead. Awake turns the angle
 * into a direction, mirrors the figure if needed and aims the tube; Start launches the routine
 * that shoots, kicks the arm and waits. FixedUpdate refreshes the death flag that the routine
 * tests before each shot.
 */
#include "enemies/EnemyBazookaBehaviour.h"

#include <cmath>

#include "audio/AudioController.h"
#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/tween/Tween.h"
#include "player/GunFireParticles.h"
#include "player/RocketBehaviour.h"

namespace vk {

VK_REGISTER_COMPONENT(EnemyBazookaBehaviour);

void EnemyBazookaBehaviour::Reflect(Reflector& r) {
    r.Field("rocketTemplate", rocketTemplate);
    r.Field("enemyController", enemyController);
    r.Field("rocketParticles", rocketParticles);
    r.Field("rocketSpeed", rocketSpeed);
    r.Field("explosionPower", explosionPower);
    r.Field("explosionRadius", explosionRadius);
    r.Field("CollisionsLimit", CollisionsLimit);
    r.Field("shotDelay", shotDelay);
    r.Field("angle", angle);
    r.Field("shootingPoint", shootingPoint);
    r.Field("bazookaTransform", bazookaTransform);
    r.Field("bazookaTransformAnimation", bazookaTransformAnimation);
    r.Method("SpawnRocket", [this] { SpawnRocket(); });
}

bool EnemyBazookaBehaviour::FacesRight(int degrees) {
    // The remainder keeps the sign of a negative angle, hence the added turn: -30 becomes 330 and
    // faces right. Straight up (90) counts as right, straight down (270) as left.
    const int a = ((degrees % 360) + 360) % 360;
    return a <= 90 || a > 270;
}

void EnemyBazookaBehaviour::Awake() {
    // The bazooka made last sets them for every rocket of the level.
    RocketBehaviour::rocketSpeed = rocketSpeed;
    RocketBehaviour::explosionPower = explosionPower;
    RocketBehaviour::explosionRadius = explosionRadius;
    RocketBehaviour::rocketCollisionsLimit = CollisionsLimit;
    if (!enemyController)
        enemyController =
            Ref<EnemyController>::From(gameObject().GetComponentInChildren<EnemyController>(true));
    const float radians = static_cast<float>(angle) * kDeg2Rad;
    direction = {std::cos(radians), std::sin(radians)};
    currentScale = transform().localScale();
    // Mirroring must come before UpdateBazooka, which reads the sign of the scale to choose its
    // formula.
    if (FacesRight(angle)) rotateCharacter();
    UpdateBazooka(static_cast<float>(angle));
}

void EnemyBazookaBehaviour::Start() {
    StartRoutine(Shooting());
}

void EnemyBazookaBehaviour::FixedUpdate() {
    const EnemyController* enemy = enemyController.get();
    isEnemyDead = enemy && enemy->IsDead();
}

Routine EnemyBazookaBehaviour::Shooting() {
    // The first shot comes without a delay. A death during the wait is noticed when the wait ends,
    // before another rocket is made.
    while (!isEnemyDead) {
        ShootRocket(direction);
        ArmBounceUp();
        co_await Wait::Seconds(shotDelay);
    }
}

void EnemyBazookaBehaviour::rotateCharacter() {
    currentScale.x = -currentScale.x;
    transform().SetLocalScale(currentScale);
}

// The tube's muzzle is its local -x end. Unmirrored, local rotation r points it at 180 + r; under a
// mirrored figure at -r.
void EnemyBazookaBehaviour::UpdateBazooka(float degrees) {
    GameObject* bazooka = bazookaTransform.get();
    if (!bazooka) return;
    const bool mirrored = transform().lossyScale().x < 0.0f;
    // For example, -90 on an unmirrored figure gives -270, which the loops below bring to 90; the
    // muzzle then points at 180 + 90 = 270, straight down.
    float local = mirrored ? -degrees : degrees - 180.0f;
    while (local > 180.0f) local -= 360.0f;
    while (local <= -180.0f) local += 360.0f;
    bazooka->transform().SetLocalRotation(local);
}

void EnemyBazookaBehaviour::SpawnRocket() {
    ShootRocket(direction);
}

void EnemyBazookaBehaviour::ShootRocket(Vector2 towards) {
    GameObject* point = shootingPoint.get();
    // Without a muzzle point or template no rocket appears, though the shooting routine still
    // kicks the arm.
    if (!point || rocketTemplate.empty()) return;
    // The rocket's rotation comes from angle, its flight from the direction computed in Awake, so
    // changing angle later would alter only the rotation.
    GameObject* rocket = Templates::Instantiate(rocketTemplate, point->transform().position(),
                                                static_cast<float>(angle) - 90.0f);
    if (!rocket) return;
    loadedRocket = rocket->ref();
    if (AudioController* audio = AudioController::instance()) audio->Play(kReleaseSound);
    if (auto* behaviour = rocket->GetComponent<RocketBehaviour>()) behaviour->ShootRocket(towards);
    if (GunFireParticles* flash = rocketParticles.get()) flash->OnShoot();
}

void EnemyBazookaBehaviour::Kick(float by) {
    GameObject* arm = bazookaTransformAnimation.get();
    if (!arm) return;
    // The target is relative to the rotation at this moment, so the arm returns to its starting
    // pose only if the two kicks cancel out.
    Tween::Rotate(arm, arm->transform().localRotation() + by, kKickTime)
        .SetEase(Ease::OutSine)
        .OnComplete([this, by] {
            // Only the upward kick starts a second one. The two offsets must differ, or each fall
            // would start another without end.
            if (by == startingArmRot) ArmFallDown();
        });
}

void EnemyBazookaBehaviour::ArmBounceUp() {
    Kick(startingArmRot);
}

void EnemyBazookaBehaviour::ArmFallDown() {
    Kick(finishingArmRot);
}

}  // namespace vk
