#pragma once
// An enemy with a bazooka: fires a rocket at a fixed angle as soon as the level starts and then
// every shotDelay seconds, until it dies. The figure turns to face where it aims.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class EnemyController;
class GunFireParticles;

class EnemyBazookaBehaviour : public Component {
    VK_COMPONENT(EnemyBazookaBehaviour)
public:
    static constexpr const char* kReleaseSound = "snd_bazooka_release";
    static constexpr float kKickTime = 0.2f;

    std::string rocketTemplate = "Prefabs/Bullets/Rocket";
    Ref<GameObject> loadedRocket;
    Ref<EnemyController> enemyController;
    Ref<GunFireParticles> rocketParticles;
    float rocketSpeed = 6.0f;
    float explosionPower = 300.0f;
    float explosionRadius = 1.5f;
    int CollisionsLimit = 3;
    float shotDelay = 3.0f;
    int angle = 180;  // degrees, counter-clockwise from the world right axis
    Vector2 direction;
    Vector2 currentScale{1.0f, 1.0f};
    Ref<GameObject> shootingPoint;
    Ref<GameObject> bazookaTransform;
    Ref<GameObject> bazookaTransformAnimation;
    // The kick lifts the muzzle: figures are drawn facing left, so up is clockwise.
    float startingArmRot = -45.0f;
    float finishingArmRot = 45.0f;
    bool isEnemyDead = false;

    // Figures are drawn facing left; one that aims right of straight up or down is mirrored.
    static bool FacesRight(int degrees);

    void SpawnRocket();
    void ShootRocket(Vector2 towards);
    void UpdateBazooka(float degrees);
    void rotateCharacter();
    void ArmBounceUp();
    void ArmFallDown();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    Routine Shooting();
    void Kick(float by);
};

}  // namespace vk
