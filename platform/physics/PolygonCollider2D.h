#pragma once
// A closed outline of `points` in local space (shifted by the offset), convex or not. It is split
// into convex pieces for Box2D; an outline whose edges cross builds no shape and logs a warning.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace vk {

class PolygonCollider2D final : public Collider2D {
    VK_COMPONENT(PolygonCollider2D)
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> value);
    int GetTotalPointCount() const { return static_cast<int>(points_.size()); }

    void Reflect(Reflector& r) override;

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace vk
