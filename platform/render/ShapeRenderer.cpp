/*
 * Paints one filled shape and reports its extent, both from local coordinates put through the same
 * world transform, so the bounds follow what is painted. Reflect carries the shape kind as a name
 * rather than a number.
 */
#include "platform/render/ShapeRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Painter.h"

namespace vk {

VK_REGISTER_COMPONENT(ShapeRenderer);

namespace {
// Indexed by ShapeType's value, so the order must match the enum, and the loop bound of 3 in
// Reflect must match the length.
const char* kShapeNames[] = {"Rectangle", "Circle", "Polygon"};
}

void ShapeRenderer::Draw(Painter& p) {
    const Affine2& m = transform().World();
    switch (shape) {
        case ShapeType::Rectangle:
            p.FillRect({-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, color, m);
            break;
        case ShapeType::Circle:
            p.FillCircle({}, radius, color, m);
            break;
        case ShapeType::Polygon:
            p.FillPolygon(points, color, m);
            break;
    }
}

// A circle goes in as its enclosing square, so at radius 0.5 a 45 degree turn puts corners about
// 0.71 from the centre. A polygon without points returns false and leaves `out` untouched.
bool ShapeRenderer::GetBounds(Rect& out) {
    const Affine2& m = transform().World();
    bool any = false;
    std::vector<Vector2> corners;
    if (shape == ShapeType::Rectangle)
        corners = {{-size.x / 2, -size.y / 2},
                   {size.x / 2, -size.y / 2},
                   {size.x / 2, size.y / 2},
                   {-size.x / 2, size.y / 2}};
    else if (shape == ShapeType::Circle)
        corners = {{-radius, -radius}, {radius, -radius}, {radius, radius}, {-radius, radius}};
    else
        corners = points;
    for (Vector2 c : corners) ExpandBounds(out, any, m.Apply(c));
    return any;
}

void ShapeRenderer::Reflect(Reflector& r) {
    // Starts as the current name, for writing; on reading, an unmatched name is logged and `shape`
    // keeps its value.
    std::string kind = kShapeNames[static_cast<int>(shape)];
    r.Field("shape", kind);
    if (r.IsReading()) {
        bool found = false;
        for (int i = 0; i < 3; ++i)
            if (kind == kShapeNames[i]) {
                shape = static_cast<ShapeType>(i);
                found = true;
            }
        if (!found) Log::Warning("Unknown shape: " + kind);
    }
    r.Field("color", color);
    r.Field("size", size);
    r.Field("radius", radius);
    r.Field("points", points);
    ReflectSorting(r);
}

}  // namespace vk
