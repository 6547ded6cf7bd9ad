#pragma once
// An open polyline through `points` (local space, shifted by the offset). Both sides collide.
// edgeRadius gives it thickness. Fewer than two points build no shape.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace vk {

class EdgeCollider2D final : public Collider2D {
    VK_COMPONENT(EdgeCollider2D)
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> value);
    int pointCount() const { return static_cast<int>(points_.size()); }
    int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float value);

    void Reflect(Reflector& r) override;

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    float edgeRadius_ = 0.0f;
};

}  // namespace vk
