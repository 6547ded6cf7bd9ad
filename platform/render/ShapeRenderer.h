#pragma once
// A filled shape in one colour, for effects: a rectangle of `size` or a circle of `radius` centred
// on the object, or a convex polygon through `points` (local units).
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"

namespace vk {

enum class ShapeType { Rectangle, Circle, Polygon };

class ShapeRenderer : public Drawable {
    VK_COMPONENT(ShapeRenderer)
public:
    ShapeType shape = ShapeType::Rectangle;
    Color color = Color::White();
    Vector2 size{1.0f, 1.0f};
    float radius = 0.5f;
    std::vector<Vector2> points;

    void Draw(Painter& painter) override;
    bool GetBounds(Rect& out) override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
