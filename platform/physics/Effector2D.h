#pragma once
// Base of the area forces ("force fields"). An effector acts, before every physics step, on each
// dynamic body touching one of the colliders on the effector's own object (normally triggers),
// once per body even when several of the body's colliders are inside.
#include "platform/core/Component.h"
#include "platform/physics/LayerMask.h"

namespace vk {

class Collider2D;
class PhysicsWorld;
class Rigidbody2D;

class Effector2D : public Component {
public:
    // Only bodies whose touching collider's object is on one of these layers are affected.
    LayerMask colliderMask = LayerMask::kEverything;
    // Extra damping of linear and angular motion inside the area (per second, like Rigidbody2D drag).
    float drag = 0.0f;
    float angularDrag = 0.0f;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Applies this effector's force to one body; `area` is the effector's collider it touches.
    virtual void ApplyForce(Rigidbody2D& body, const Collider2D& area) = 0;

private:
    friend class PhysicsWorld;
    void ApplyDrag(Rigidbody2D& body) const;

    PhysicsWorld* world_ = nullptr;
    int index_ = -1;
};

}  // namespace vk
