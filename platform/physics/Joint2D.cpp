/*
 * Manages the life of a Box2D joint behind a component. Enabling registers with the physics world,
 * TryCreate makes the joint once both bodies are there, and a changed setting destroys it at once
 * and marks it for remaking. joint_ is therefore null between a change and the next successful
 * TryCreate. Subclasses supply CreateJoint, and those with anchors call ResolveAnchors from it.
 */
#include "platform/physics/Joint2D.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/PhysicsGuard.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace vk {

Joint2D::~Joint2D() = default;

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = Ref<Rigidbody2D>::From(body);
    MarkJointDirty();
}

void Joint2D::SetEnableCollision(bool value) {
    if (value == enableCollision_) return;
    enableCollision_ = value;
    MarkJointDirty();
}

Vector2 Joint2D::reactionForce() const {
    if (!joint_) return {};
    const float dt = gameObject().runtime().time().fixedDeltaTime;
    // Box2D keeps impulses and multiplies them by the inverse step: an impulse of 0.2 at a step of
    // 0.02 is a force of 10. A zero step would divide by zero, so it reports no force.
    return dt > 0 ? FromB2(joint_->GetReactionForce(1.0f / dt)) : Vector2{};
}

float Joint2D::reactionTorque() const {
    if (!joint_) return 0.0f;
    const float dt = gameObject().runtime().time().fixedDeltaTime;
    return dt > 0 ? joint_->GetReactionTorque(1.0f / dt) : 0.0f;
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return gameObject().GetComponent<Rigidbody2D>();
}

bool Joint2D::hasConnectedBody() const {
    // Compares with an empty reference instead of calling get(), so a body that was set and then
    // destroyed still counts as connected.
    return !(connectedBody_ == Ref<Rigidbody2D>());
}

Rigidbody2D* Joint2D::connectedRigidbody() const {
    return connectedBody_.get();
}

void Joint2D::Reflect(Reflector& r) {
    r.Field("connectedBody", connectedBody_);
    r.Field("enableCollision", enableCollision_);
    r.Field("breakForce", breakForce_);
    r.Field("breakTorque", breakTorque_);
    if (r.IsReading()) MarkJointDirty();
}

void Joint2D::OnEnable() {
    world_ = &PhysicsWorld::Of(gameObject().runtime());
    world_->AddJoint(*this);
}

void Joint2D::OnDisable() {
    if (!world_) return;
    DestroyJoint();
    world_->RemoveJoint(*this);
}

void Joint2D::MarkJointDirty() {
    DestroyJoint();
    // A joint that has not been given an index has no entry in the world to mark.
    if (world_ && index_ >= 0) world_->MarkJointDirty(*this);
}

void Joint2D::TryCreate() {
    if (joint_ || !world_ || isDestroyed()) return;
    Rigidbody2D* self = attachedRigidbody();
    if (!self) {
        // The flag keeps repeated attempts from logging the same warning again.
        if (!warnedNoBody_)
            Log::Warning(std::string(TypeName()) + " on '" + gameObject().name +
                         "' needs a Rigidbody2D on its object");
        warnedNoBody_ = true;
        return;
    }
    if (!self->body()) return;
    b2Body* other = world_->groundBody();
    if (hasConnectedBody()) {
        Rigidbody2D* rb = connectedBody_.get();
        // Must return here; falling through with the ground body would pin this object to the
        // world after its partner is destroyed.
        if (!rb || !rb->body()) return;  // gone, or not active yet
        if (rb == self) {
            Log::Error(std::string(TypeName()) + " on '" + gameObject().name +
                       "' is connected to its own body");
            return;
        }
        other = rb->body();
    }
    joint_ = CreateJoint(world_->box2d(), self->body(), other);
    // Lets code that is handed a b2Joint find its component. CreateJoint may return null, for
    // instance when an anchor is refused.
    if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

void Joint2D::DestroyJoint() {
    if (!joint_) return;
    if (world_) world_->box2d().DestroyJoint(joint_);
    joint_ = nullptr;
}

void Joint2D::OnBox2DJointGone() {
    // Box2D is already freeing the joint, so the pointer is cleared first; otherwise
    // MarkJointDirty would destroy it a second time.
    joint_ = nullptr;
    MarkJointDirty();
}

// --- AnchoredJoint2D ---------------------------------------------------------------------------

void AnchoredJoint2D::SetAnchor(Vector2 value) {
    anchor_ = value;
    MarkJointDirty();
}

void AnchoredJoint2D::SetConnectedAnchor(Vector2 value) {
    connectedAnchor_ = value;
    // Left on, auto-configuration would replace this value when the joint is next made.
    autoConfigure_ = false;
    MarkJointDirty();
}

void AnchoredJoint2D::SetAutoConfigureConnectedAnchor(bool value) {
    autoConfigure_ = value;
    MarkJointDirty();
}

Vector2 AnchoredJoint2D::worldAnchor() const {
    return transform().TransformPoint(anchor_);
}

Vector2 AnchoredJoint2D::worldConnectedAnchor() const {
    if (Rigidbody2D* rb = connectedRigidbody()) return rb->transform().TransformPoint(connectedAnchor_);
    return connectedAnchor_;
}

bool AnchoredJoint2D::ResolveAnchors(Vector2& worldSelf, Vector2& worldOther) {
    worldSelf = worldAnchor();
    // Checked before the connected anchor is computed, so a refused anchor does not overwrite the
    // stored one.
    if (!PhysicsGuard::Extent(this, "anchor", worldSelf)) return false;
    if (autoConfigure_) {
        Rigidbody2D* rb = connectedRigidbody();
        // With the anchor at world (5,2) and an unrotated, unscaled connected object at (3,2),
        // this stores (2,0), which worldConnectedAnchor turns back into (5,2).
        connectedAnchor_ = rb ? rb->transform().InverseTransformPoint(worldSelf) : worldSelf;
    }
    worldOther = worldConnectedAnchor();
    return PhysicsGuard::Extent(this, "connected anchor", worldOther);
}

void AnchoredJoint2D::Reflect(Reflector& r) {
    Joint2D::Reflect(r);
    r.Field("anchor", anchor_);
    r.Field("connectedAnchor", connectedAnchor_);
    r.Field("autoConfigureConnectedAnchor", autoConfigure_);
}

}  // namespace vk
