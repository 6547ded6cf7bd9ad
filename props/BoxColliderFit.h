#pragma once
// Level-design help for boxes and crates: the collider takes the picture's size less a margin, so a
// picture with a soft edge does not float on its neighbours.
#include "platform/core/Math.h"

namespace vk {

class GameObject;

namespace BoxColliderFit {
// False when the object has no sprite or no box collider.
bool FitToSprite(GameObject& object, Vector2 colliderEdge);
}  // namespace BoxColliderFit

}  // namespace vk
