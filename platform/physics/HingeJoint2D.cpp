/*
 * Wraps a Box2D revolute joint, converting between degrees here and radians there. Limits and
 * motor are pushed into the live joint when they change, while anchor changes go through the base
 * class and rebuild it. CreateJoint fills in the same settings, so values set before a joint
 * exists are not lost.
 */
#include "platform/physics/HingeJoint2D.h"

#include <algorithm>

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Box2DConvert.h"

namespace vk {

VK_REGISTER_COMPONENT(HingeJoint2D);

namespace {
b2RevoluteJoint* Revolute(b2Joint* j) {
    // The cast is unchecked; it holds because CreateJoint below makes nothing but revolute joints.
    return static_cast<b2RevoluteJoint*>(j);
}
}  // namespace

void HingeJoint2D::SetUseLimits(bool value) {
    useLimits_ = value;
    ApplyLimitsAndMotor();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D value) {
    limits_ = value;
    ApplyLimitsAndMotor();
}

void HingeJoint2D::SetUseMotor(bool value) {
    useMotor_ = value;
    ApplyLimitsAndMotor();
}

void HingeJoint2D::SetMotor(JointMotor2D value) {
    motor_ = value;
    ApplyLimitsAndMotor();
}

float HingeJoint2D::jointAngle() const {
    return joint() ? Revolute(joint())->GetJointAngle() * kRad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    return joint() ? Revolute(joint())->GetJointSpeed() * kRad2Deg : 0.0f;
}

// Updates the joint in place because a rebuild would take a new reference angle and restart
// jointAngle from 0.
void HingeJoint2D::ApplyLimitsAndMotor() {
    if (!joint()) return;
    b2RevoluteJoint* j = Revolute(joint());
    // Box2D requires lower <= upper, so swapped limits are put in order: min 30 and max -10 become
    // -10 to 30.
    j->SetLimits(std::min(limits_.min, limits_.max) * kDeg2Rad,
                 std::max(limits_.min, limits_.max) * kDeg2Rad);
    j->EnableLimit(useLimits_);
    j->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(motor_.maxMotorTorque);
    j->EnableMotor(useMotor_);
}

void HingeJoint2D::Reflect(Reflector& r) {
    AnchoredJoint2D::Reflect(r);
    r.Field("useLimits", useLimits_);
    r.Field("limits", limits_);
    r.Field("useMotor", useMotor_);
    r.Field("motor", motor_);
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body* self, b2Body* other) {
    Vector2 anchorSelf, anchorOther;
    if (!ResolveAnchors(anchorSelf, anchorOther)) return nullptr;
    b2RevoluteJointDef def;
    FillAnchoredJointDef(def, self, other, anchorSelf, anchorOther, enableCollision());
    // Makes the pose at creation angle 0, from which the limits and jointAngle are counted.
    def.referenceAngle = self->GetAngle() - other->GetAngle();
    def.enableLimit = useLimits_;
    def.lowerAngle = std::min(limits_.min, limits_.max) * kDeg2Rad;
    def.upperAngle = std::max(limits_.min, limits_.max) * kDeg2Rad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    return world.CreateJoint(&def);
}

}  // namespace vk
