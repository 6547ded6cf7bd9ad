#pragma once
// A rectangle of `size` centred on the offset. edgeRadius rounds its corners and grows it by that
// much on every side (for contacts; ray casts and point tests see the sharp core).
#include "platform/physics/Collider2D.h"

namespace vk {

class BoxCollider2D final : public Collider2D {
    VK_COMPONENT(BoxCollider2D)
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 value);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float value);

    void Reflect(Reflector& r) override;

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    Vector2 size_{1.0f, 1.0f};
    float edgeRadius_ = 0.0f;
};

}  // namespace vk
