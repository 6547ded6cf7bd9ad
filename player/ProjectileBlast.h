#pragma once
// The blast of a thrown or fired shot: every collider in the circle, the bodies that may be pushed
// get a one-step force growing with their distance, and each collider's object hears of it.
// Grenades and rockets differ only in whom they push and whom they tell.
#include <functional>

#include "platform/core/Math.h"

namespace vk {

class GameObject;

namespace ProjectileBlast {

// Calls OnExplosion() of the object's Explodable, if it has one.
void NotifyExplodable(GameObject& object);

// For each collider overlapping the circle: pushes its object's body by (object − centre) × power
// when `pushable` says so, then calls `notify` with the object (once per collider).
void Blast(Vector2 centre, float radius, float power, const std::function<bool(GameObject&)>& pushable,
           const std::function<void(GameObject&)>& notify);

}  // namespace ProjectileBlast

}  // namespace vk
