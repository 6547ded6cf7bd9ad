#pragma once
// The bullet-level character: turns the arm towards the finger, fires a bullet from the muzzle on
// release, and takes hits (bodies hitting it hard, bullets, blasts and saws wired by level data).
#include <string>

#include "core/BulletType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class CharacterAnimations;
class CharacterLifes;
class GunFireParticles;
class ParticleSystem;
struct Collision2D;

class CharacterController : public Component {
    VK_COMPONENT(CharacterController)
public:
    static constexpr float MIN_BULLET_LIFE_TIME = 0.02f;

    float killEnemyVelocityThreshold = 4.0f;
    std::string bulletTemplate = "Prefabs/Bullets/Bullet";
    BulletType bulletType = BulletType::RifleBullet;
    Ref<GameObject> loadedBullet;
    Ref<CharacterLifes> characterLifes;
    Ref<GunFireParticles> gunParticles;
    Ref<ParticleSystem> bloodParticles;
    Ref<GameObject> shootPoint;
    Ref<GameObject> armTransform;
    Ref<CharacterAnimations> animations;

    void OnAimBegin(Vector2 position);
    void OnAimUpdate(Vector2 position);
    void OnAimEnd(Vector2 position);
    void ShootBullet(Vector2 direction);
    void OnLifeLost(Vector2 position);
    void OnExplosion();
    void OnBulletHit(GameObject* bullet);
    void OnDeadlySawHit();

    // The arm's turn towards `lookAt`; returns the shoot direction (length 2).
    Vector2 UpdateArm(Vector2 lookAt);

    void Awake() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
