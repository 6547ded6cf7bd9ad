#pragma once
// A loose prop that knocks when a body (not a bullet: those have their own ricochet sound) meets
// it hard.
#include "platform/core/Component.h"

namespace vk {

class PhysicalObjectBehaviour : public Component {
    VK_COMPONENT(PhysicalObjectBehaviour)
public:
    static constexpr float kKnockVelocity = 3.0f;

    void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace vk
