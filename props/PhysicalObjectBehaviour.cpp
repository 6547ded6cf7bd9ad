/*
 * Plays a knock for collisions whose relative speed is above the threshold, leaving out the bullet
 * layer.
 */
#include "props/PhysicalObjectBehaviour.h"

#include "core/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision2D.h"
#include "props/PropEffects.h"

namespace vk {

VK_REGISTER_COMPONENT(PhysicalObjectBehaviour);

void PhysicalObjectBehaviour::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || collision.gameObject->layer == GameData::BULLET_LAYER()) return;
    // The comparison is strict: a relative speed of exactly 3 stays silent, 3.1 knocks.
    if (collision.relativeVelocity.Magnitude() > kKnockVelocity) PropEffects::Play("snd_physical_object_hit");
}

}  // namespace vk
