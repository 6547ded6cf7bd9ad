#pragma once
// One bone of a figure. While the figure stands the bone has no body of its own and its collider
// is off; when the ragdoll comes on it gets a dynamic body of mass kBoneMass hinged to its parent
// bone within +-kHingeLimit degrees.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class Rigidbody2D;
class Collider2D;
class HingeJoint2D;

class RagdollBone : public Component {
    VK_COMPONENT(RagdollBone)
public:
    static constexpr float kBoneMass = 10.0f;
    static constexpr float kHingeLimit = 35.0f;

    Ref<Rigidbody2D> boneRigidBody;
    Vector2 startingPos;
    float startingRot = 0.0f;
    Ref<RagdollBone> ParentRig;  // hinge to this bone instead of the parent object
    bool hasNoJoint = false;

    void EnableBone();
    void DisableBone();
    void AddForce(Vector2 force);
    void AddForceOnPosition(Vector2 force, Vector2 position);
    void ResetVelocity();

    void Awake() override;
    void Reflect(Reflector& r) override;

private:
    Collider2D* BoneCollider() const;
    Ref<HingeJoint2D> joint_;
};

}  // namespace vk
