#pragma once
// Splits a simple polygon outline (convex or not, either winding) into convex pieces of at most
// `maxVertices` corners: ear clipping into triangles, then merging neighbouring pieces for as long
// as the union stays convex and small enough. Box2D only takes convex polygons of up to 8 corners.
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace vk {

// Pieces come out counter-clockwise. Returns false (and no pieces) when the outline is not a
// simple polygon: fewer than 3 distinct corners, no area, or edges that cross.
bool DecomposeConvex(std::span<const Vector2> outline, int maxVertices,
                     std::vector<std::vector<Vector2>>& pieces);

}  // namespace vk
