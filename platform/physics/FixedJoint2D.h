#pragma once
// Holds the two bodies in their relative pose at the time the joint was made. frequency 0 is
// rigid; above 0 the hold is a spring of that frequency (Hz) and damping ratio.
#include "platform/physics/Joint2D.h"

namespace vk {

class FixedJoint2D final : public AnchoredJoint2D {
    VK_COMPONENT(FixedJoint2D)
public:
    float frequency() const { return frequency_; }
    void SetFrequency(float value);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float value);

    void Reflect(Reflector& r) override;

protected:
    b2Joint* CreateJoint(b2World& world, b2Body* self, b2Body* other) override;

private:
    float frequency_ = 0.0f;
    float dampingRatio_ = 0.0f;
};

}  // namespace vk
