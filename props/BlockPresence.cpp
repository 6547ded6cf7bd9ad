/*
 * Switches a block in or out of the physics; when a body is given, the colliders keep their own
 * enabled state.
 */
#include "props/BlockPresence.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vk::BlockPresence {

void Set(GameObject& block, Rigidbody2D* body, bool present) {
    if (body) {
        body->SetSimulated(present);
        return;
    }
    for (Collider2D* c : block.GetComponents<Collider2D>()) c->SetEnabled(present);
}

}  // namespace vk::BlockPresence
