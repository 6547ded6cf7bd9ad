#pragma once
// A constant force in one direction on every body inside the area: forceAngle degrees from the
// object's right axis (or from world +x with useGlobalAngle). 90 with a positive magnitude pushes up.
#include "platform/physics/Effector2D.h"

namespace vk {

class AreaEffector2D final : public Effector2D {
    VK_COMPONENT(AreaEffector2D)
public:
    float forceAngle = 0.0f;
    float forceMagnitude = 0.0f;
    bool useGlobalAngle = false;

    // The force direction in world space (unit).
    Vector2 ForceDirection() const;

    void Reflect(Reflector& r) override;

protected:
    void ApplyForce(Rigidbody2D& body, const Collider2D& area) override;
};

}  // namespace vk
