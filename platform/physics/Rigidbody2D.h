#pragma once
// A physics body. The object's transform follows the body after every physics step; a transform
// moved by a script teleports the body before the next step. Colliders on this object and on
// children that have no nearer Rigidbody2D of their own become part of this body.
//
// Units: world units, seconds, degrees (angles and angular velocity), mass in kilograms.
// Box2D caps a body's travel at 2 units per step (100 units/s at the default fixed step of 0.02 s)
// and its turn at 90 degrees per step; faster velocities are slowed to that.
// By default the mass is set directly (1) and colliders' densities only place the centre of mass
// and shape the rotational inertia; SetUseAutoMass(true) takes the mass from density x area.
//
// Settings may be changed before the body exists (inactive object); they apply when it is created.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;

namespace vk {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
// Force: a continuous force over the next physics step only. Impulse: an instant change of momentum.
enum class ForceMode2D { Force = 0, Impulse = 1 };
// Continuous also sweeps this body against other moving bodies, so a small fast body cannot pass
// through thin ones (every dynamic body is already swept against static geometry).
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };

class Rigidbody2D final : public Component {
    VK_COMPONENT(Rigidbody2D)
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic);
    // Not simulated: no contacts, no queries, no motion; state is kept for when it comes back.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool value);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);

    float mass() const;
    // Sets the mass directly (turns automatic mass off).
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool value);
    float inertia() const;  // rotational inertia about the centre of mass (kg m^2)
    Vector2 worldCenterOfMass() const;

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }  // linear damping
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool value);
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

    // The body's pose; setting it teleports the body and its transform at once.
    Vector2 position() const;
    void SetPosition(Vector2 p);
    float rotation() const;  // degrees, not wrapped
    void SetRotation(float degrees);
    // Moves the body to the target during the next physics step, sweeping (and pushing) on its way.
    void MovePosition(Vector2 target);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // Box2D units: N m for Force, kg m^2/s for Impulse (counter-clockwise positive).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();

    int attachedColliderCount() const { return static_cast<int>(colliders_.size()); }

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    // --- engine internals ---
    b2Body* body() const { return body_; }

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void ApplySettings();
    void ApplyMass();
    // A dynamic body whose mass is set directly and whose rotation is frozen: where its centre of
    // mass lies changes nothing in how it moves (no turn, the same mass) but the last bits of its
    // position. Colliders that follow an animation on such a body leave its mass alone each step;
    // the centre is settled when something reads it.
    bool CentreOnlyRounds() const {
        return bodyType_ == RigidbodyType2D::Dynamic && freezeRotation_ && !useAutoMass_;
    }
    void SettleCentre() const;
    void SettleMass();
    void CaptureState();

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    int index_ = -1;  // in the world's body list
    int depth_ = 0;   // transform depth; parents are pulled before children

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    bool simulated_ = true;
    bool useAutoMass_ = false;
    bool freezeRotation_ = false;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Vector2 velocity_;           // kept while there is no body
    float angularVelocity_ = 0;  // degrees per second, kept while there is no body

    bool massDirty_ = false;
    mutable bool centreStale_ = false;  // shapes moved since the centre of mass was placed
    bool hasMove_ = false, hasMoveRotation_ = false;
    Vector2 moveTarget_;
    float moveRotationTarget_ = 0;
    Vector2 savedVelocity_;
    float savedAngularVelocity_ = 0;  // radians per second
};

}  // namespace vk
