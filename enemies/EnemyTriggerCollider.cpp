/*
 * Filters trigger contacts down to those on the bullet layer and hands the touching collider to
 * the subscribers.
 */
#include "enemies/EnemyTriggerCollider.h"

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "player/BulletBehaviour.h"

namespace vk {

VK_REGISTER_COMPONENT(EnemyTriggerCollider);

void EnemyTriggerCollider::OnTriggerEnter2D(Collider2D& other) {
    // With nobody subscribed, the layer look-up is skipped.
    if (OnBulletHitEnemyTrigger.Empty()) return;
    if (other.gameObject().layer == LayerMask::NameToLayer(BulletBehaviour::kLayerName))
        OnBulletHitEnemyTrigger.Invoke(&other);
}

}  // namespace vk
