#pragma once
// A ricocheting bullet. The physics engine does the bounce; this keeps the speed constant, turns the
// bullet to face its motion, counts bounces, plays the ricochet sound and spark, lets path changers
// redirect it and keeps the count of live bullets the level session ends a level by.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class Camera;
class Rigidbody2D;
struct Collision2D;

class BulletBehaviour : public Component {
    VK_COMPONENT(BulletBehaviour)
public:
    static inline thread_local int BULLETS_EXISTS = 0;
    static inline thread_local bool DESTROY_BULLETS = false;
    static constexpr int AFTER_DESTROY_HITS = 2;
    static inline thread_local float bulletSpeed = 25.0f;
    static constexpr const char* kLayerName = "Bullet";

    int bulletCollisionsLimit = 20;
    int bulletCollisionsCount = 0;
    int afterDestroyColisions = 0;
    std::string bulletHitParticles;  // spark template, spawned at every contact
    Ref<Rigidbody2D> physicalBody;
    float creationTime = 0.0f;
    Ref<Camera> camera;
    int killedEnemyCount = 0;
    Vector2 bulletVelocity;

    void ShootBullet(Vector2 direction);
    void ReflectVelocity(Vector2 normal);
    void OnEnemyKill();
    void PlayCollisionSound();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionStay2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;
    void Reflect(Reflector& r) override;

private:
    void HandleContact(const Collision2D& collision);
    void FaceDirection(Vector2 direction);
    bool counted_ = false;
};

}  // namespace vk
