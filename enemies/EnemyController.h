#pragma once
// An enemy: stands until a bullet, a blast, a hard knock, a saw or a fall kills it, then turns into
// a ragdoll, bleeds, drops its weapon and tells the level session. ENEMIES_ALIVE is what the
// session tests to declare a win.
#include <string>

#include "core/DeathCause.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class Animator;
class Camera;
class Collider2D;
class EnemyTriggerCollider;
class Ragdoll2D;
class WoundsManager;
struct Collision2D;

// Special enemies that react when their ragdoll comes on (the golem) implement this on the enemy
// or one of its parents.
class IEnemyRagdollReaction {
public:
    virtual ~IEnemyRagdollReaction() = default;
    virtual void OnEnemyRagdollEnabled() = 0;
};

// Implemented by the necromancer: while one is in the scene, every dying enemy leaves a tombstone.
class IEnemyNecromancer {
public:
    virtual ~IEnemyNecromancer() = default;
};

class EnemyController : public Component {
    VK_COMPONENT(EnemyController)
public:
    static inline thread_local int ENEMIES_ALIVE = 0;
    static constexpr float hitForce = 500.0f;
    static constexpr float fallingVelocityMultipler = 4.0f;
    static constexpr const char* kLayerName = "Enemy";
    static constexpr const char* kTombstoneTemplate = "Prefabs/Props/Tombstone";
    static constexpr const char* kDeathSoundPrefix = "snd_death_enemy_";

    float killEnemyVelocityThreshold = 4.0f;
    Ref<EnemyTriggerCollider> triggerCollider;
    Ref<Ragdoll2D> ragdoll;
    Vector2 startingPos;
    float startingRot = 0.0f;
    Ref<WoundsManager> woundsManager;
    Ref<Animator> animator;
    Ref<GameObject> Tombstone;
    Ref<Component> GolemBehav;  // the IEnemyRagdollReaction found at creation
    Ref<Camera> camera;
    Ref<GameObject> weaponObject;
    Vector2 weaponThrowVelocity{0.0f, 10.0f};
    EventList OnDeadEvent;
    bool isDead = false;

    bool IsDead() const { return isDead; }
    bool getDeadStatus() const { return isDead; }

    void OnBulletHitEnemy(Collider2D* bulletCollider);
    void OnExplosion();
    void HitByDeadlySaw(Vector2 position, float hitForce);
    void EnableRagdoll();
    void ThrowWeapon(Vector2 velocity);
    void DisableRagdoll();
    void OnDead();
    void Ressurect();
    void OnRessurected();
    void SetAnimatorState(bool state);
    void SpawnTomb();
    void HideSpriteRenderers(float value);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void Reflect(Reflector& r) override;

private:
    void Report(DeathCause cause);
    bool RagdollOn() const;
    int triggerListener_ = 0;
    bool counted_ = false;
};

}  // namespace vk
