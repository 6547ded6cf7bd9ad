/*
 * Builds one Box2D circle from a radius; a changed or freshly read radius only marks the shape
 * dirty, and the circle itself is made at the next rebuild.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/ShapeBuilder.h"

namespace vk {

VK_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::SetRadius(float value) {
    if (value == radius_) return;
    radius_ = value;
    MarkShapeDirty();
}

void CircleCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r.Field("radius", radius_);
    if (r.IsReading()) MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(ShapeBuilder& b) const {
    b.AddCircle(offset(), radius_ * b.maxScale());
}

}  // namespace vk
