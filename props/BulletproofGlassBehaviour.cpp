/*
 * Plays a sound when a bullet or a fast body hits the glass.
 */
#include "props/BulletproofGlassBehaviour.h"

#include "core/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collision2D.h"
#include "props/PropEffects.h"

namespace vk {

VK_REGISTER_COMPONENT(BulletproofGlassBehaviour);

void BulletproofGlassBehaviour::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject) return;
    // Bullets ring at any speed; another body must be faster than 4, so a crate resting on the
    // glass stays silent.
    if (collision.gameObject->layer == GameData::BULLET_LAYER() ||
        collision.relativeVelocity.Magnitude() > kRingVelocity)
        PropEffects::Play("snd_hit_glass");
}

}  // namespace vk
