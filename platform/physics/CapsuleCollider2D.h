#pragma once
// A stadium shape filling `size`: a rectangle with half circles on the ends of its long axis.
// Vertical puts the round ends at the top and bottom. When the long side is not longer than the
// short one the capsule is a circle of the short side's diameter.
#include "platform/physics/Collider2D.h"

namespace vk {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D final : public Collider2D {
    VK_COMPONENT(CapsuleCollider2D)
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 value);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D value);

    void Reflect(Reflector& r) override;

protected:
    void BuildShapes(ShapeBuilder& builder) const override;

private:
    Vector2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace vk
