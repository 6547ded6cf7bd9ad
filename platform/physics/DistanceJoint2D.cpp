/*
 * Builds a Box2D distance joint from the stored settings. Each setter drops the current joint, and
 * CreateJoint later reads the new values.
 */
#include "platform/physics/DistanceJoint2D.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Box2DConvert.h"

namespace vk {

VK_REGISTER_COMPONENT(DistanceJoint2D);

void DistanceJoint2D::SetDistance(float value) {
    // An explicit distance has to switch auto-configuration off, or CreateJoint would overwrite it
    // with the measured one.
    distance_ = value;
    autoDistance_ = false;
    MarkJointDirty();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool value) {
    autoDistance_ = value;
    MarkJointDirty();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool value) {
    maxDistanceOnly_ = value;
    MarkJointDirty();
}

void DistanceJoint2D::Reflect(Reflector& r) {
    AnchoredJoint2D::Reflect(r);
    r.Field("distance", distance_);
    r.Field("autoConfigureDistance", autoDistance_);
    r.Field("maxDistanceOnly", maxDistanceOnly_);
}

b2Joint* DistanceJoint2D::CreateJoint(b2World& world, b2Body* self, b2Body* other) {
    Vector2 anchorSelf, anchorOther;
    if (!ResolveAnchors(anchorSelf, anchorOther)) return nullptr;
    // The measured distance is stored, so distance() reports it and it remains the setting if
    // auto-configuration is turned off later.
    if (autoDistance_) distance_ = Vector2::Distance(anchorSelf, anchorOther);
    b2DistanceJointDef def;
    FillAnchoredJointDef(def, self, other, anchorSelf, anchorOther, enableCollision());
    def.length = distance_;
    def.maxLength = distance_;
    // For a distance of 3 the allowed range is 0 to 3 with maxDistanceOnly, and exactly 3 without.
    def.minLength = maxDistanceOnly_ ? 0.0f : distance_;
    return world.CreateJoint(&def);
}

}  // namespace vk
