/*
 * Keeps a list of points and a radius, and turns them into one edge shape per neighbouring pair
 * when the collider's shapes are rebuilt.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/ShapeBuilder.h"

namespace vk {

VK_REGISTER_COMPONENT(EdgeCollider2D);

void EdgeCollider2D::SetPoints(std::vector<Vector2> value) {
    points_ = std::move(value);
    MarkShapeDirty();
}

void EdgeCollider2D::SetEdgeRadius(float value) {
    if (value == edgeRadius_) return;
    edgeRadius_ = value;
    MarkShapeDirty();
}

void EdgeCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r.Field("points", points_);
    r.Field("edgeRadius", edgeRadius_);
    if (r.IsReading()) MarkShapeDirty();
}

// Separate two-sided segments: Box2D's chain shape only collides on one side.
void EdgeCollider2D::BuildShapes(ShapeBuilder& b) const {
    // Comparing i + 1 avoids size() - 1, which would wrap around for an empty list. Three points
    // give two edges; one gives none.
    for (size_t i = 0; i + 1 < points_.size(); ++i)
        b.AddEdge(points_[i] + offset(), points_[i + 1] + offset(), edgeRadius_ * b.maxScale());
}

}  // namespace vk
