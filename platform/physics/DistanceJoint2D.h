#pragma once
// Keeps the two anchors `distance` apart (or at most that far with maxDistanceOnly, like a rope).
// With autoConfigureDistance the distance is taken from the anchors when the joint is made.
#include "platform/physics/Joint2D.h"

namespace vk {

class DistanceJoint2D final : public AnchoredJoint2D {
    VK_COMPONENT(DistanceJoint2D)
public:
    float distance() const { return distance_; }
    void SetDistance(float value);
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool value);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool value);

    void Reflect(Reflector& r) override;

protected:
    b2Joint* CreateJoint(b2World& world, b2Body* self, b2Body* other) override;

private:
    float distance_ = 1.0f;
    bool autoDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace vk
