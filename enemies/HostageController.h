#pragma once
// A hostage: must survive. A bullet through its hit area, a blast or a hard knock makes it a
// ragdoll and loses the level (OnHostageDie). No falling test, no coming back.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Collider2D;
class EnemyTriggerCollider;
class Ragdoll2D;
class WoundsManager;
struct Collision2D;

class HostageController : public Component {
    VK_COMPONENT(HostageController)
public:
    static constexpr float hitForce = 100.0f;
    static constexpr float fallingVelocityMultipler = 1.0f;

    float killHostageVelocityThreshold = 4.0f;
    Ref<EnemyTriggerCollider> triggerCollider;
    Ref<Ragdoll2D> ragdoll;
    Ref<WoundsManager> woundsManager;
    bool isDead = false;

    void OnBulletHit(Collider2D* other);
    void OnExplosion();
    void EnableRagdoll();
    void OnDead();
    void EnableWounds();

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void Reflect(Reflector& r) override;

private:
    int triggerListener_ = 0;
};

}  // namespace vk
