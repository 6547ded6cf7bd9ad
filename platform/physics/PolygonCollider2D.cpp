/*
 * Keeps an outline and turns it into convex polygons for Box2D; changing the points only marks the
 * shape dirty, and the splitting waits until BuildShapes runs.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/ShapeBuilder.h"

namespace vk {

VK_REGISTER_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::SetPoints(std::vector<Vector2> value) {
    points_ = std::move(value);
    MarkShapeDirty();
}

void PolygonCollider2D::Reflect(Reflector& r) {
    Collider2D::Reflect(r);
    r.Field("points", points_);
    // Reading fills points_ directly, without SetPoints, so the shape is marked here.
    if (r.IsReading()) MarkShapeDirty();
}

void PolygonCollider2D::BuildShapes(ShapeBuilder& b) const {
    // The offset is added to a copy, so rebuilding does not shift points_ again.
    std::vector<Vector2> outline = points_;
    for (Vector2& p : outline) p += offset();
    std::vector<std::vector<Vector2>> pieces;
    if (!DecomposeConvex(outline, b2_maxPolygonVertices, pieces)) {
        Log::Warning("PolygonCollider2D on '" + gameObject().name +
                     "': the outline is not a simple polygon; it has no shape");
        return;
    }
    for (const auto& piece : pieces) b.AddPolygon(piece.data(), static_cast<int>(piece.size()));
}

}  // namespace vk
