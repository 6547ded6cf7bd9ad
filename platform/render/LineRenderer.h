#pragma once
// A polyline with a width and a colour that run from its first point to its last (an aim line).
// Points are world positions, or local ones when useWorldSpace is off.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"

namespace vk {

class LineRenderer : public Drawable {
    VK_COMPONENT(LineRenderer)
public:
    std::vector<Vector2> points;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    bool loop = false;
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(points.size()); }
    void SetPositions(std::vector<Vector2> p) { points = std::move(p); }
    void SetPosition(int index, Vector2 p) {
        if (index >= 0 && index < positionCount()) points[static_cast<size_t>(index)] = p;
    }

    void Draw(Painter& painter) override;
    bool GetBounds(Rect& out) override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
