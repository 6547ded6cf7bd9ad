#pragma once
// A circle of `radius` around the offset. A non-uniform scale uses the larger axis.
#include "platform/physics/Collider2D.h"

namespace vk {

class CircleCollider2D final : public Collider2D {
    VK_COMPONENT(CircleCollider2D)
public:
    float radius() const { return radius_; }
    void SetRadius(float value);

    void Reflect(Reflector& r) override;

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace vk
