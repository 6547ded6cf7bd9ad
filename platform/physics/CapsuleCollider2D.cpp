/*
 * Stores a capsule's size and direction, marks the shape dirty when they change or are read, and
 * builds the capsule from simpler shapes.
 */
#include "platform/physics/CapsuleCollider2D.h"

#include <cmath>

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/ShapeBuilder.h"

namespace vk {

VK_REGISTER_COMPONENT(CapsuleCollider2D);

void CapsuleCollider2D::SetSize(Vector2 value) {
    if (value == size_) return;
    size_ = value;
    MarkShapeDirty();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D value) {
    if (value == direction_) return;
    direction_ = value;
    MarkShapeDirty();
}

void CapsuleCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r.Field("size", size_);
    r.Field("direction", direction_);
    if (r.IsReading()) MarkShapeDirty();
}

// Box2D has no capsule: a box between two circles gives exact contacts, casts and point tests.
void CapsuleCollider2D::BuildShapes(ShapeBuilder& b) const {
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float across = std::fabs(vertical ? size_.x : size_.y);
    const float along = std::fabs(vertical ? size_.y : size_.x);
    const float radius = across * 0.5f;
    // The round ends keep the scale across the capsule.
    const float scaledRadius = radius * (vertical ? b.scaleX() : b.scaleY());
    // A vertical capsule of size 1 by 3 has radius 0.5 and half = 1, so its circles sit 1 above
    // and below the offset.
    const float half = along * 0.5f - radius;  // half the straight part
    const Vector2 o = offset();
    const Vector2 axis = vertical ? Vector2{0, 1} : Vector2{1, 0};
    const Vector2 side = vertical ? Vector2{1, 0} : Vector2{0, 1};
    // No straight part is left: a vertical 2 by 1 has radius 1 and half = -0.5, and becomes one
    // circle as wide as the capsule, taller than its given height.
    if (half <= 0.0f) {
        b.AddCircle(o, scaledRadius);
        return;
    }
    b.AddCircle(o + axis * half, scaledRadius);
    b.AddCircle(o - axis * half, scaledRadius);
    // The corners go round the outline in order, so no edges cross; they use the unscaled radius,
    // unlike the circles.
    const Vector2 corners[4] = {o - axis * half - side * radius, o - axis * half + side * radius,
                                o + axis * half + side * radius, o + axis * half - side * radius};
    b.AddPolygon(corners, 4);
}

}  // namespace vk
