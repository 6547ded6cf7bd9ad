/*
 * Gives a bone its physics when the ragdoll comes on and takes it away again. EnableBone sets up
 * the body, then the collider, then the hinge; DisableBone restores the pose saved in Awake and
 * removes what was added. A bone with hasNoJoint instead keeps its body and only changes its type.
 * The force and velocity methods do nothing while boneRigidBody is empty.
 */
#include "enemies/RagdollBone.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vk {

VK_REGISTER_COMPONENT(RagdollBone);

void RagdollBone::Reflect(Reflector& r) {
    r.Field("ParentRig", ParentRig);
    r.Field("hasNoJoint", hasNoJoint);
}

void RagdollBone::Awake() {
    // This is the world position, not one relative to the parent, and DisableBone puts the bone
    // back exactly there.
    startingPos = transform().position();
    startingRot = transform().rotation();
    if (auto* body = gameObject().GetComponent<Rigidbody2D>()) boneRigidBody = Ref<Rigidbody2D>::From(body);
}

Collider2D* RagdollBone::BoneCollider() const {
    // The bone's solid shape; trigger areas on the same object (wounds) are not part of it.
    for (Collider2D* c : gameObject().GetComponents<Collider2D>())
        if (!c->isTrigger()) return c;
    return nullptr;
}

void RagdollBone::EnableBone() {
    Rigidbody2D* body = gameObject().GetComponent<Rigidbody2D>();
    // A jointless bone still has the body that DisableBone made kinematic, so it is switched back
    // instead of adding another.
    if (body)
        body->SetBodyType(RigidbodyType2D::Dynamic);
    else
        body = gameObject().AddComponent<Rigidbody2D>();
    body->SetMass(kBoneMass);
    // Stored before the hinge is made, because bones that name this one as ParentRig read their
    // anchor from here.
    boneRigidBody = Ref<Rigidbody2D>::From(body);
    if (Collider2D* c = BoneCollider()) c->SetEnabled(true);
    if (hasNoJoint) return;

    Rigidbody2D* anchor = nullptr;
    // ParentRig wins when it is set, even if that bone has no body yet; the parent object is then
    // not tried.
    if (RagdollBone* parentBone = ParentRig.get())
        anchor = parentBone->boneRigidBody.get();
    else if (Transform* parent = transform().parent())
        anchor = parent->gameObject().GetComponent<Rigidbody2D>();
    auto* hinge = gameObject().AddComponent<HingeJoint2D>();
    hinge->SetUseLimits(true);
    hinge->SetLimits({-kHingeLimit, kHingeLimit});
    // Without an anchor the hinge is still made, with its limits but no connected body.
    if (anchor) hinge->SetConnectedBody(anchor);
    joint_ = Ref<HingeJoint2D>::From(hinge);
}

void RagdollBone::DisableBone() {
    transform().SetPositionAndRotation(startingPos, startingRot);
    Rigidbody2D* body = boneRigidBody.get();
    // A jointless bone stops here, with its collider left on and its body kept for the next
    // EnableBone.
    if (hasNoJoint) {
        if (body) body->SetBodyType(RigidbodyType2D::Kinematic);
        return;
    }
    if (Collider2D* c = BoneCollider()) c->SetEnabled(false);
    Runtime& rt = gameObject().runtime();
    // The hinges are attached to the body, so they are destroyed before it.
    for (HingeJoint2D* h : gameObject().GetComponents<HingeJoint2D>()) rt.Destroy(h);
    joint_.reset();
    if (body) rt.Destroy(body);
    // With the reference dropped, later forces skip this bone until it is enabled again.
    boneRigidBody.reset();
}

void RagdollBone::AddForce(Vector2 force) {
    if (Rigidbody2D* body = boneRigidBody.get()) body->AddForce(force);
}

void RagdollBone::AddForceOnPosition(Vector2 force, Vector2 position) {
    if (Rigidbody2D* body = boneRigidBody.get()) body->AddForceAtPosition(force, position);
}

void RagdollBone::ResetVelocity() {
    if (Rigidbody2D* body = boneRigidBody.get()) {
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
    }
}

}  // namespace vk
