/*
 * Registers area effectors with the physics world while they are enabled, and supplies the drag
 * they share.
 */
#include "platform/physics/Effector2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace vk {

void Effector2D::Reflect(Reflector& r) {
    r.Field("colliderMask", colliderMask);
    r.Field("drag", drag);
    r.Field("angularDrag", angularDrag);
}

void Effector2D::OnEnable() {
    world_ = &PhysicsWorld::Of(gameObject().runtime());
    world_->AddEffector(*this);
}

void Effector2D::OnDisable() {
    if (world_) world_->RemoveEffector(*this);
}

void Effector2D::ApplyDrag(Rigidbody2D& body) const {
    // Scaling by mass makes the slowdown independent of it: drag 0.5 at velocity 4 decelerates by
    // 2, whether the mass is 1 or 10.
    if (drag > 0) body.AddForce(body.velocity() * (-drag * body.mass()));
    if (angularDrag > 0) body.AddTorque(-body.angularVelocity() * kDeg2Rad * angularDrag * body.inertia());
}

}  // namespace vk
