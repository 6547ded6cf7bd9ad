/*
 * Welds two bodies together through a Box2D weld joint. A changed setting discards the joint, and
 * the next one takes its rest pose from wherever the bodies are by then.
 */
#include "platform/physics/FixedJoint2D.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Box2DConvert.h"

namespace vk {

VK_REGISTER_COMPONENT(FixedJoint2D);

void FixedJoint2D::SetFrequency(float value) {
    frequency_ = value;
    MarkJointDirty();
}

void FixedJoint2D::SetDampingRatio(float value) {
    dampingRatio_ = value;
    MarkJointDirty();
}

void FixedJoint2D::Reflect(Reflector& r) {
    AnchoredJoint2D::Reflect(r);
    r.Field("frequency", frequency_);
    r.Field("dampingRatio", dampingRatio_);
}

b2Joint* FixedJoint2D::CreateJoint(b2World& world, b2Body* self, b2Body* other) {
    Vector2 anchorSelf, anchorOther;
    if (!ResolveAnchors(anchorSelf, anchorOther)) return nullptr;
    b2WeldJointDef def;
    FillAnchoredJointDef(def, self, other, anchorSelf, anchorOther, enableCollision());
    // The present angle difference becomes the rest angle, so the weld does not twist the bodies
    // on creation.
    def.referenceAngle = self->GetAngle() - other->GetAngle();
    // Otherwise stiffness and damping stay 0, which Box2D treats as rigid; dampingRatio then has
    // no effect.
    if (frequency_ > 0)
        b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, other, self);
    return world.CreateJoint(&def);
}

}  // namespace vk
