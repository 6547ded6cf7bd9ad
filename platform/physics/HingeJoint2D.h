#pragma once
// Lets the two bodies turn about the anchor point. Angles are degrees: jointAngle is this body's
// rotation relative to the connected body (or the world), counted from the pose the joint was made
// in, counter-clockwise positive. Limits keep it within [min, max]; the motor drives it at
// motorSpeed (degrees per second) using at most maxMotorTorque.
#include "platform/physics/Joint2D.h"

namespace vk {

struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 359.0f;
    void Reflect(Reflector& r) {
        r.Field("min", min);
        r.Field("max", max);
    }
};

struct JointMotor2D {
    float motorSpeed = 0.0f;
    float maxMotorTorque = 10000.0f;
    void Reflect(Reflector& r) {
        r.Field("motorSpeed", motorSpeed);
        r.Field("maxMotorTorque", maxMotorTorque);
    }
};

class HingeJoint2D final : public AnchoredJoint2D {
    VK_COMPONENT(HingeJoint2D)
public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool value);
    JointAngleLimits2D limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D value);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool value);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D value);

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second

    void Reflect(Reflector& r) override;

protected:
    b2Joint* CreateJoint(b2World& world, b2Body* self, b2Body* other) override;

private:
    void ApplyLimitsAndMotor();

    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

}  // namespace vk
