/*
 * Switches a figure between standing on one root body and hanging loose in its bones. Awake
 * gathers the bones, and ragdollEnabled makes sure each shrink of the root box is matched by one
 * growth. Forces are passed on to the bones, while ApplyRootVelocity moves the root body alone.
 */
#include "enemies/Ragdoll2D.h"

#include "enemies/RagdollBone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vk {

VK_REGISTER_COMPONENT(Ragdoll2D);

void Ragdoll2D::Reflect(Reflector& r) {
    r.Method("EnableRagdoll", [this] { EnableRagdoll(); });
    r.Method("DisableRagdoll", [this] { DisableRagdoll(); });
    r.Method("DisconnectBody", [this] { DisconnectBody(); });
    r.Method("ExpandMass", [this](const EventArg& a) { ExpandMass(a.AsFloat()); });
}

void Ragdoll2D::Awake() {
    // Clearing first keeps a repeated Awake from listing a bone twice.
    ragdollBones.clear();
    for (RagdollBone* bone : gameObject().GetComponentsInChildren<RagdollBone>(true))
        ragdollBones.push_back(Ref<RagdollBone>::From(bone));
    rootBone = Ref<Rigidbody2D>::From(gameObject().GetComponent<Rigidbody2D>());
}

void Ragdoll2D::ScaleRootBox(float factor) {
    if (auto* box = gameObject().GetComponent<BoxCollider2D>()) box->SetSize(box->size() * factor);
}

void Ragdoll2D::EnableRagdoll() {
    // A second pass would shrink the box again, to 0.1 * 0.1 of its size, and one DisableRagdoll
    // could not undo that.
    if (ragdollEnabled) return;
    // A bone hinges to its parent's body as it is at that moment, so a parent has to come before
    // its children in the list.
    for (auto& bone : ragdollBones)
        if (RagdollBone* b = bone.get()) b->EnableBone();
    ragdollEnabled = true;
    ScaleRootBox(kRootShrink);
}

void Ragdoll2D::DisableRagdoll() {
    if (!ragdollEnabled) return;
    // Undoes the shrink: a box 2 wide went to 0.2, and 0.2 * 10 is 2 again.
    ScaleRootBox(1.0f / kRootShrink);
    for (auto& bone : ragdollBones)
        if (RagdollBone* b = bone.get()) b->DisableBone();
    ragdollEnabled = false;
}

void Ragdoll2D::ExpandMass(float multiply) {
    // Calls add up: doubling twice takes a bone from 10 to 40. EnableBone sets the mass afresh, so
    // a bone's mass has to be expanded after the ragdoll is on.
    for (Rigidbody2D* body : gameObject().GetComponentsInChildren<Rigidbody2D>(true))
        body->SetMass(body->mass() * multiply);
}

void Ragdoll2D::DisconnectBody() {
    Runtime& rt = gameObject().runtime();
    // Only the joints go. The bones keep their bodies and ragdollEnabled stays as it was, so
    // forces still reach the loose parts.
    for (HingeJoint2D* joint : gameObject().GetComponentsInChildren<HingeJoint2D>(true)) rt.Destroy(joint);
}

void Ragdoll2D::ApplyRootVelocity(Vector2 velocity) {
    if (Rigidbody2D* root = rootBone.get()) root->SetVelocity(velocity);
}

void Ragdoll2D::AddForce(Vector2 force) {
    for (auto& bone : ragdollBones)
        if (RagdollBone* b = bone.get()) b->AddForce(force);
}

void Ragdoll2D::AddForceAtPosition(Vector2 force, Vector2 position) {
    // Each bone gets the full force rather than a share of it.
    for (auto& bone : ragdollBones)
        if (RagdollBone* b = bone.get()) b->AddForceOnPosition(force, position);
}

void Ragdoll2D::ResetVelocity() {
    if (Rigidbody2D* root = rootBone.get()) {
        root->SetVelocity({});
        root->SetAngularVelocity(0.0f);
    }
    for (auto& bone : ragdollBones)
        if (RagdollBone* b = bone.get()) b->ResetVelocity();
}

}  // namespace vk
