#pragma once
// Glass that stops everything and breaks never: it only rings when a bullet or a fast body hits it.
#include "platform/core/Component.h"

namespace vk {

class BulletproofGlassBehaviour : public Component {
    VK_COMPONENT(BulletproofGlassBehaviour)
public:
    static constexpr float kRingVelocity = 4.0f;

    void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace vk
