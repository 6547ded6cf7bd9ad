#pragma once
// A bazooka's rocket: flies at a fixed speed facing its motion, bounces off walls with a clink and a
// spark, and blows up on a bullet, another rocket, the character or a figure once armed, or when it
// has used up its contacts. After the last enemy died it vanishes quietly at its next contact.
// The speed and blast settings are shared: each bazooka writes them when it is created.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
struct Collision2D;

class RocketBehaviour : public Component {
    VK_COMPONENT(RocketBehaviour)
public:
    static inline thread_local bool DESTROY_ROCKETS = false;
    static constexpr float kDefaultSpeed = 6.0f;
    static constexpr float kDefaultPower = 300.0f;
    static constexpr float kDefaultRadius = 1.5f;
    static constexpr int kDefaultCollisionsLimit = 3;
    static inline thread_local float rocketSpeed = kDefaultSpeed;
    static inline thread_local float explosionPower = kDefaultPower;
    static inline thread_local float explosionRadius = kDefaultRadius;
    static inline thread_local int rocketCollisionsLimit = kDefaultCollisionsLimit;
    // Contacts with figures and shots this young are ignored, so a rocket can leave its own launcher.
    static constexpr float ARMING_TIME = 0.3f;
    // Beyond this distance from the world origin a rocket is lost for good.
    static constexpr float MAX_DISTANCE = 15.0f;
    static constexpr float VANISH_TIME = 1.0f;
    static constexpr float EFFECT_LIFETIME = 2.0f;

    Ref<Rigidbody2D> rocketRig;
    int rocketCollisionsCount = 0;
    std::string bulletHitParticles;  // spark template at a wall contact
    std::string explosionParticles;  // explosion template, or empty
    float creationTime = 0.0f;
    bool exploding = false;
    Ref<ParticleSystem> TrailParticle;
    Ref<SpriteRenderer> RocketSprite;

    void ShootRocket(Vector2 direction);
    void Explode();
    void DestroyRocket();
    void SpawnExplosion();
    static bool IsObjectAffectedByExplosion(const GameObject& object);

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void Reflect(Reflector& r) override;

private:
    bool vanishing_ = false;
};

}  // namespace vk
