/*
 * Mirrors a component's settings onto a Box2D body that exists from OnEnable to OnDisable.
 * Settings are stored in members and forwarded at once when there is a body; OnEnable builds the
 * next body from those members, so values set without one are kept. Velocity and pose getters read
 * the live body first and fall back to the stored value or the transform. Mass needs the most
 * care: ApplyMass derives it from the fixtures, and pending mass or a stale centre is settled
 * before pushes and centre queries. Box2D takes angles in radians, while this interface uses
 * degrees.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsGuard.h"
#include "platform/physics/PhysicsWorld.h"

namespace vk {

VK_REGISTER_COMPONENT(Rigidbody2D);

namespace {
b2BodyType ToBodyType(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        // Dynamic shares the final return, so a value outside the enum also gives a dynamic body.
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(ToBodyType(type));
    // Changing the type makes Box2D recompute mass from the fixtures, which would drop an explicit
    // mass_.
    ApplyMass();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    // Passing false selects Dynamic, even when the body was Static before.
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool value) {
    simulated_ = value;
    if (body_) body_->SetEnabled(value);
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!PhysicsGuard::Finite(this, "velocity", v)) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(vk::ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!PhysicsGuard::Finite(this, "angular velocity", degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

float Rigidbody2D::mass() const {
    // Box2D gives static and kinematic bodies a mass of 0, so for them the configured value is
    // returned instead.
    return body_ && bodyType_ == RigidbodyType2D::Dynamic ? body_->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float mass) {
    if (!PhysicsGuard::Finite(this, "mass", mass)) return;
    mass_ = mass;
    // While this flag is set, ApplyMass keeps the fixture-derived mass and ignores mass_, so an
    // explicit mass has to clear it.
    useAutoMass_ = false;
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool value) {
    useAutoMass_ = value;
    ApplyMass();
}

float Rigidbody2D::inertia() const {
    if (!body_) return 0.0f;
    SettleCentre();
    b2MassData md;
    body_->GetMassData(&md);
    // Box2D reports inertia about the body's origin; subtracting mass times squared centre
    // distance moves it to the centre of mass. With I 20, mass 2 and centre (3, 0) the result is
    // 20 - 2 * 9 = 2.
    return md.I - md.mass * b2Dot(md.center, md.center);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    SettleCentre();
    return body_ ? FromB2(body_->GetWorldCenter()) : transform().position();
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!PhysicsGuard::Finite(this, "gravity scale", scale)) return;
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float value) {
    if (!PhysicsGuard::Finite(this, "drag", value)) return;
    drag_ = value;
    if (body_) body_->SetLinearDamping(value);
}

void Rigidbody2D::SetAngularDrag(float value) {
    if (!PhysicsGuard::Finite(this, "angular drag", value)) return;
    angularDrag_ = value;
    if (body_) body_->SetAngularDamping(value);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation_ = value;
    if (!body_) return;
    body_->SetFixedRotation(value);
    // A change of fixed rotation makes Box2D reset the mass data, so an explicit mass must be
    // applied again.
    ApplyMass();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

Vector2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : transform().position();
}

void Rigidbody2D::SetPosition(Vector2 p) {
    if (!PhysicsGuard::Extent(this, "position", p)) return;
    Transform& t = transform();
    t.SetPosition(p);
    if (!body_) return;
    body_->SetTransform(vk::ToB2(p), body_->GetAngle());
    // SetTransform alone does not wake a sleeping body, which would then stay asleep at its new
    // place.
    if (bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
    // Transform and body now agree, so the change mark is cleared to leave nothing for the next
    // transform push. Without a body the method returns earlier and leaves the mark alone.
    t.hasChanged = false;
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation();
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!PhysicsGuard::Finite(this, "rotation", degrees)) return;
    Transform& t = transform();
    t.SetRotation(degrees);
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
    if (bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
    t.hasChanged = false;
}

void Rigidbody2D::MovePosition(Vector2 target) {
    if (!PhysicsGuard::Extent(this, "move target", target)) return;
    // Nothing moves here: the target waits for the physics step, and a later call before that step
    // replaces it.
    hasMove_ = true;
    moveTarget_ = target;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!PhysicsGuard::Finite(this, "move rotation", degrees)) return;
    hasMoveRotation_ = true;
    moveRotationTarget_ = degrees;
}

// A body made this frame gets its shapes and mass at the next step; a push given before that
// must already move it as the mass it is built with.
void Rigidbody2D::SettleMass() {
    if (massDirty_ && world_) world_->FlushPending();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_) return;
    if (!PhysicsGuard::Finite(this, "force", force)) return;
    SettleMass();
    // An impulse changes velocity at once by impulse / mass, so 6 on a mass of 2 adds 3; a force
    // is gathered until the next step integrates it. Mass therefore has to be settled before this
    // point.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(vk::ToB2(force), true);
    else
        body_->ApplyForceToCenter(vk::ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!body_) return;
    if (!PhysicsGuard::Finite(this, "force", force) || !PhysicsGuard::Extent(this, "force point", worldPoint))
        return;
    SettleMass();
    // A push that misses the centre of mass also turns the body, so the same force gives different
    // motion at different points.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(vk::ToB2(force), vk::ToB2(worldPoint), true);
    else
        body_->ApplyForce(vk::ToB2(force), vk::ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (!PhysicsGuard::Finite(this, "torque", torque)) return;
    SettleMass();
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    return body_ ? FromB2(body_->GetLinearVelocityFromWorldPoint(vk::ToB2(worldPoint))) : velocity_;
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::Reflect(Reflector& r) {
    r.Field("bodyType", bodyType_);
    r.Field("simulated", simulated_);
    r.Field("useAutoMass", useAutoMass_);
    r.Field("mass", mass_);
    r.Field("drag", drag_);
    r.Field("angularDrag", angularDrag_);
    r.Field("gravityScale", gravityScale_);
    r.Field("freezeRotation", freezeRotation_);
    r.Field("collisionDetectionMode", detection_);
    // Reading writes the members without going through the setters, so an existing body must be
    // brought up to date here. Before OnEnable there is no body and this does nothing.
    if (r.IsReading()) ApplySettings();
}

void Rigidbody2D::OnEnable() {
    world_ = &PhysicsWorld::Of(gameObject().runtime());
    const Transform& t = transform();
    b2BodyDef def;
    def.type = ToBodyType(bodyType_);
    // An object placed where no body can be gets its body at the origin instead.
    if (PhysicsGuard::Extent(this, "position", t.position())) def.position = vk::ToB2(t.position());
    if (PhysicsGuard::Finite(this, "rotation", t.rotation())) def.angle = t.rotation() * kDeg2Rad;
    // These hold velocities set while there was no body, or saved by CaptureState, so motion
    // survives disabling and enabling again.
    def.linearVelocity = vk::ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * kDeg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = detection_ == CollisionDetectionMode2D::Continuous;
    def.enabled = simulated_;
    // Lets code that only has the b2Body find its component again.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->box2d().CreateBody(&def);
    world_->AddBody(*this);
    // The new body has no fixtures yet, so its mass is left pending; SettleMass brings that work
    // forward if a push arrives first.
    world_->MarkMassDirty(*this);
    world_->ReattachAround(*this);
}

void Rigidbody2D::OnDisable() {
    if (!world_ || !body_) return;
    // Must come before the body is destroyed, because the velocities are read from it.
    CaptureState();
    // Colliders let go first, so none holds a fixture Box2D frees with the body.
    std::vector<Collider2D*> colliders;
    // Emptying the member first means the loop walks a private list, whatever detaching does to
    // colliders_.
    colliders.swap(colliders_);
    for (Collider2D* c : colliders) {
        c->attached_ = nullptr;
        c->Detach();
        world_->MarkColliderDirty(*c);
    }
    world_->RemoveBody(*this);
    // The world's stale list holds raw body pointers, so this one has to leave it before
    // DestroyBody frees the body.
    world_->ForgetStaleProxies(*body_);
    world_->box2d().DestroyBody(body_);  // its joints say goodbye and wait for a body again
    body_ = nullptr;
}

void Rigidbody2D::CaptureState() {
    if (!body_) return;
    velocity_ = FromB2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
}

void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    body_->SetType(ToBodyType(bodyType_));
    body_->SetLinearDamping(drag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetGravityScale(gravityScale_);
    body_->SetFixedRotation(freezeRotation_);
    body_->SetBullet(detection_ == CollisionDetectionMode2D::Continuous);
    body_->SetEnabled(simulated_);
    // Comes last because changing the type or fixed rotation resets mass data and would overwrite
    // an explicit mass.
    ApplyMass();
}

void Rigidbody2D::SettleCentre() const {
    // Lets const getters refresh the body's mass data on demand. ApplyMass clears the flag, so
    // repeated reads do not recompute until it is set again.
    if (centreStale_) const_cast<Rigidbody2D*>(this)->ApplyMass();
}

void Rigidbody2D::ApplyMass() {
    centreStale_ = false;
    if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
    // Starts from the fixtures' densities each time, so switching back to auto mass discards an
    // earlier explicit mass.
    body_->ResetMassData();
    if (useAutoMass_) return;
    b2MassData md;
    body_->GetMassData(&md);
    // A zero or negative mass_ becomes a tiny positive one, since Box2D would replace it with 1.
    const float target = mass_ > 0.0f ? mass_ : 1e-4f;
    // Scaling mass and inertia together keeps the density-derived centre and shape of inertia.
    if (md.mass > 0.0f) md.I *= target / md.mass;
    // Assigned after the ratio above has used the old value. Fixtures giving mass 4 and inertia 8
    // with a target of 2 end at mass 2 and inertia 4; without fixture mass the inertia stays as it
    // was.
    md.mass = target;
    body_->SetMassData(&md);
}

}  // namespace vk
