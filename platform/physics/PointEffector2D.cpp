/*
 * Computes a radial force for one body at a time: ApplyForce passes the body's centre of mass to
 * ForceAt and hands the resulting vector to the body's AddForce.
 */
#include "platform/physics/PointEffector2D.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Rigidbody2D.h"

namespace vk {

VK_REGISTER_COMPONENT(PointEffector2D);

Vector2 PointEffector2D::ForceAt(Vector2 worldPoint) const {
    const Vector2 away = worldPoint - transform().position();
    const Vector2 direction = away.Normalized();
    if (direction == Vector2{}) return {};
    // Falloff is measured from a small minimum distance so a body at the centre gets no huge kick.
    const float d = std::max(away.Magnitude() * distanceScale, 0.01f);
    // With forceMagnitude 10, distanceScale 1 and a point 2 units away, the result is 10 for
    // Constant, 5 for InverseLinear and 2.5 for InverseSquared.
    float magnitude = forceMagnitude;
    if (forceMode == EffectorForceMode2D::InverseLinear)
        magnitude /= d;
    else if (forceMode == EffectorForceMode2D::InverseSquared)
        magnitude /= d * d;
    return direction * magnitude;
}

void PointEffector2D::Reflect(Reflector& r) {
    Effector2D::Reflect(r);
    r.Field("forceMagnitude", forceMagnitude);
    r.Field("distanceScale", distanceScale);
    r.Field("forceMode", forceMode);
}

void PointEffector2D::ApplyForce(Rigidbody2D& body, const Collider2D&) {
    // AddForce wakes the body, so a zero magnitude is skipped to let bodies sleep.
    if (forceMagnitude != 0) body.AddForce(ForceAt(body.worldCenterOfMass()));
}

}  // namespace vk
