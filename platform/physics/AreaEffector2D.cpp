/*
 * Pushes bodies with a force that is the same wherever they are in the area.
 */
#include "platform/physics/AreaEffector2D.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Rigidbody2D.h"

namespace vk {

VK_REGISTER_COMPONENT(AreaEffector2D);

Vector2 AreaEffector2D::ForceDirection() const {
    // With forceAngle 90 on an object rotated by 90 the sum is 180, so the push goes along world
    // -x; with useGlobalAngle it stays +y.
    const float degrees = useGlobalAngle ? forceAngle : forceAngle + transform().rotation();
    return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
}

void AreaEffector2D::Reflect(Reflector& r) {
    Effector2D::Reflect(r);
    r.Field("forceAngle", forceAngle);
    r.Field("forceMagnitude", forceMagnitude);
    r.Field("useGlobalAngle", useGlobalAngle);
}

void AreaEffector2D::ApplyForce(Rigidbody2D& body, const Collider2D&) {
    if (forceMagnitude != 0) body.AddForce(ForceDirection() * forceMagnitude);
}

}  // namespace vk
