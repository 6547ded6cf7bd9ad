#pragma once
// The aim line. It sits on the character's weapon, whose down axis is the firing direction, and
// bends only at prisms (the layers of prismMask), at most kMaxBends times; it passes through
// every other collider.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

namespace vk {

class LineRenderer;

class InputAimer : public Component {
    VK_COMPONENT(InputAimer)
public:
    static constexpr float kRayLength = 30.0f;
    static constexpr int kMaxBends = 5;
    static constexpr float kInsideNudge = 1e-3f;

    Ref<LineRenderer> aimLine;
    LayerMask prismMask;
    ContactFilter2D contactFilter;
    std::array<RaycastHit2D, 2> hits{};

    void EnableAimTarget();
    void DisableAimTarget();
    // Redraws the line from the aimer's current position and orientation (the target itself is
    // not needed: the weapon already points at it).
    void SetAimTargetPosition(Vector2 position);

    void Awake() override;
    void Reflect(Reflector& r) override;

private:
    std::vector<Vector2> points_;
};

}  // namespace vk
