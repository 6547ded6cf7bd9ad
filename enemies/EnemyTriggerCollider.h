#pragma once
// The bullet-sensitive hit area of an enemy or hostage. Its owner adds itself to the callbacks.
#include "core/Subject.h"
#include "platform/core/Component.h"

namespace vk {

class Collider2D;

class EnemyTriggerCollider : public Component {
    VK_COMPONENT(EnemyTriggerCollider)
public:
    Multicast<Collider2D*> OnBulletHitEnemyTrigger;

    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace vk
