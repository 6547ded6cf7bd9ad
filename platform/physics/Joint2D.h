#pragma once
// Base of the joints. A joint ties this object's Rigidbody2D to `connectedBody`, or to a fixed
// point in the world when no body is connected. The Box2D joint exists while both bodies exist;
// a joint whose connected body was destroyed stays inert.
//
// Breaking: after each physics step a joint whose reaction force exceeds breakForce (or torque
// exceeds breakTorque) is removed: every JointBreakListener2D component on its object hears
// OnJointBreak2D, then the joint component is destroyed.
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"

class b2Body;
class b2Joint;
class b2World;

namespace vk {

class PhysicsWorld;
class Rigidbody2D;
class Joint2D;

// Implemented by components that react to a joint on their object breaking.
class JointBreakListener2D {
public:
    virtual ~JointBreakListener2D() = default;
    virtual void OnJointBreak2D(Joint2D& joint) = 0;
};

class Joint2D : public Component {
public:
    static constexpr float kUnbreakable = std::numeric_limits<float>::max();

    ~Joint2D() override;

    Ref<Rigidbody2D> connectedBody() const { return connectedBody_; }
    void SetConnectedBody(Rigidbody2D* body);
    // Whether the two joined bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool value);
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float value) { breakForce_ = value; }
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float value) { breakTorque_ = value; }

    // The force and torque the joint applied in the last physics step.
    Vector2 reactionForce() const;
    float reactionTorque() const;
    Rigidbody2D* attachedRigidbody() const;
    // The Box2D joint exists (both bodies are there).
    bool isConnected() const { return joint_ != nullptr; }

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    // --- engine internals ---
    b2Joint* joint() const { return joint_; }
    // Box2D destroyed the joint along with one of its bodies.
    void OnBox2DJointGone();

protected:
    // Creates the Box2D joint between this object's body `self` and `other` (the connected body, or
    // the world's ground body).
    virtual b2Joint* CreateJoint(b2World& world, b2Body* self, b2Body* other) = 0;
    // Drops the Box2D joint and makes it again before the next step (after changing what
    // CreateJoint reads).
    void MarkJointDirty();
    // A connected body was set (it may have been destroyed since).
    bool hasConnectedBody() const;
    Rigidbody2D* connectedRigidbody() const;

private:
    friend class PhysicsWorld;
    void TryCreate();
    void DestroyJoint();

    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    int index_ = -1;
    bool dirty_ = false;
    bool warnedNoBody_ = false;

    Ref<Rigidbody2D> connectedBody_;
    bool enableCollision_ = false;
    float breakForce_ = kUnbreakable;
    float breakTorque_ = kUnbreakable;
};

// A joint with an anchor on each body. `anchor` is in this object's local space; `connectedAnchor`
// in the connected object's local space, or in world space without a connected body. With
// autoConfigureConnectedAnchor the connected anchor is computed when the joint is made, so that
// both anchors start at the same world point.
class AnchoredJoint2D : public Joint2D {
public:
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 value);
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 value);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool value);

    Vector2 worldAnchor() const;
    Vector2 worldConnectedAnchor() const;

    void Reflect(Reflector& r) override;

protected:
    // Fills in the connected anchor when auto-configured; gives both anchors in world space, or
    // false (logged) when one lies where no joint can be made.
    bool ResolveAnchors(Vector2& worldSelf, Vector2& worldOther);

private:
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigure_ = true;
};

}  // namespace vk
