#pragma once
// Whether an appearing or vanishing block takes part in the physics: through its body when it has
// one, otherwise through its own colliders (a static block has no body to switch).
namespace vk {

class GameObject;
class Rigidbody2D;

namespace BlockPresence {
void Set(GameObject& block, Rigidbody2D* body, bool present);
}

}  // namespace vk
