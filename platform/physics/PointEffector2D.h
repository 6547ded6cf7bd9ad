#pragma once
// A force along the line from the effector object's position to each body's centre of mass.
// A positive magnitude pushes bodies away, a negative one pulls them in. The magnitude may fall off
// with distance d (times distanceScale): Constant, InverseLinear (/ d) or InverseSquared (/ d^2).
#include "platform/physics/Effector2D.h"

namespace vk {

enum class EffectorForceMode2D { Constant = 0, InverseLinear = 1, InverseSquared = 2 };

class PointEffector2D final : public Effector2D {
    VK_COMPONENT(PointEffector2D)
public:
    float forceMagnitude = 0.0f;
    float distanceScale = 1.0f;
    EffectorForceMode2D forceMode = EffectorForceMode2D::Constant;

    // The force this effector gives a body whose centre of mass is at `worldPoint`.
    Vector2 ForceAt(Vector2 worldPoint) const;

    void Reflect(Reflector& r) override;

protected:
    void ApplyForce(Rigidbody2D& body, const Collider2D& area) override;
};

}  // namespace vk
