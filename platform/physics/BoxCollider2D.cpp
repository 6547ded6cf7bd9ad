/*
 * Stores a box's size and edge radius and marks the shape dirty when a setter changes them or they
 * are read from data.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/ShapeBuilder.h"

namespace vk {

VK_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::SetSize(Vector2 value) {
    if (value == size_) return;
    size_ = value;
    MarkShapeDirty();
}

void BoxCollider2D::SetEdgeRadius(float value) {
    if (value == edgeRadius_) return;
    edgeRadius_ = value;
    MarkShapeDirty();
}

void BoxCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r.Field("size", size_);
    r.Field("edgeRadius", edgeRadius_);
    if (r.IsReading()) MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(ShapeBuilder& b) const {
    // AddBox takes half extents: size 2 by 1 goes in as 1 by 0.5.
    b.AddBox(offset(), size_ * 0.5f, edgeRadius_ * b.maxScale());
}

}  // namespace vk
