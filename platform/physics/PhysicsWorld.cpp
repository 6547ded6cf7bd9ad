/*
 * Owns the Box2D world of one runtime and keeps it in step with the game objects. Components
 * register in lists and are marked dirty when they change; the work itself waits until transforms
 * are pushed, before a step or a query. FixedStep pushes poses in, applies moves and effectors,
 * steps Box2D, then pulls poses out, breaks joints and delivers contacts. Components and Box2D
 * objects point at each other with raw pointers, so registration, removal and teardown must clear
 * both sides.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Effector2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsGuard.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WorldCallbacks.h"

namespace vk {
namespace {

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// A root has depth 0, its child 1. PullPoses sorts by this to handle parents before children.
int DepthOf(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

bool Near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

}  // namespace

template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item) {
    // index_ is the item's place in the list and -1 means unregistered, so removing twice does
    // nothing.
    if (item.index_ < 0) return;
    const size_t i = static_cast<size_t>(item.index_);
    // Fills the gap with the last item, so removal takes constant time but the order changes: [A,
    // B, C] without A is [C, B]. When the item is itself the last it is assigned its own index
    // here, which is why -1 is set at the end.
    list[i] = list.back();
    list[i]->index_ = static_cast<int>(i);
    list.pop_back();
    item.index_ = -1;
}

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime),
      filter_(std::make_unique<LayerCollisionFilter>(*this)),
      contacts_(std::make_unique<ContactTracker>(runtime)),
      destruction_(std::make_unique<PhysicsDestructionListener>()) {
    // The filter, contact tracker and destruction listener must already exist, because the Box2D
    // world receives plain pointers to them.
    StartBox2DWorld({0.0f, -9.81f});
    // A copy, so later changes to the defaults do not reach this world.
    for (int i = 0; i < PhysicsLayers::kCount; ++i) matrix_[i] = PhysicsLayers::DefaultCollisionMask(i);
}

void PhysicsWorld::StartBox2DWorld(Vector2 gravity) {
    // The old world's listeners are taken off first, so freeing it below calls neither of them.
    if (world_) {
        world_->SetDestructionListener(nullptr);
        world_->SetContactListener(nullptr);
    }
    world_ = std::make_unique<b2World>(ToB2(gravity));
    world_->SetContactFilter(filter_.get());
    world_->SetContactListener(contacts_.get());
    world_->SetDestructionListener(destruction_.get());
    world_->SetContinuousPhysics(true);
    world_->SetAllowSleeping(true);
    // A default body definition is static. This body belongs to the world itself and is the one
    // body SceneUnloaded expects in an otherwise empty world.
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
}

void PhysicsWorld::SceneUnloaded() {
    // The old scene's contacts are let go now rather than after the new scene's first step: the
    // tracker hands out its slots (the order callbacks go out in) from empty, as in a new world.
    contacts_->FlushDestroyed();
    // Both the registered components and Box2D's own counts must agree that nothing is left; the
    // single body allowed is the ground.
    const bool empty = bodies_.empty() && colliders_.empty() && joints_.empty() && effectors_.empty() &&
                       world_->GetBodyCount() == 1 && world_->GetJointCount() == 0 &&
                       contacts_->pairCount() == 0;
    if (!empty) return;  // something physical kept across scenes keeps its world too
    contacts_->Clear();
    // These point at bodies of the world about to be freed.
    staleProxies_.clear();
    // Gravity is read from the old world before it is replaced. The layer matrix and query
    // settings are members here and survive the restart.
    StartBox2DWorld(gravity());
}

// The components outlive the Box2D objects they point to, so each pointer into the world is
// cleared before the world goes.
PhysicsWorld::~PhysicsWorld() {
    // Components still registered (none when the runtime tore its objects down first) let go.
    for (Rigidbody2D* rb : bodies_) rb->body_ = nullptr, rb->world_ = nullptr, rb->index_ = -1;
    for (Collider2D* c : colliders_) {
        c->body_ = c->ownBody_ = nullptr;
        c->fixtures_.clear();
        c->world_ = nullptr;
        c->index_ = -1;
    }
    for (Joint2D* j : joints_) j->joint_ = nullptr, j->world_ = nullptr, j->index_ = -1;
    for (Effector2D* e : effectors_) e->world_ = nullptr, e->index_ = -1;
    // Pairs may keep destroyed objects alive; free them while Box2D still exists.
    contacts_->Clear();
    // Box2D would otherwise call the listeners while it is being torn down.
    world_->SetDestructionListener(nullptr);
    world_->SetContactListener(nullptr);
    world_.reset();
}

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) {
    // Created on the first request and then owned by the runtime.
    if (PhysicsWorld* w = runtime.Get<PhysicsWorld>()) return *w;
    return runtime.Add(std::make_unique<PhysicsWorld>(runtime));
}

PhysicsWorld& PhysicsWorld::Current() {
    return Of(Runtime::Current());
}

Vector2 PhysicsWorld::gravity() const {
    return FromB2(world_->GetGravity());
}

void PhysicsWorld::SetGravity(Vector2 g) {
    // A refused value leaves the old gravity in force.
    if (!PhysicsGuard::Finite(nullptr, "PhysicsWorld: gravity", g)) return;
    world_->SetGravity(ToB2(g));
    // Sleeping bodies are not simulated, so without this they would hang where they rest under the
    // new gravity.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

// --- layers ----------------------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!PhysicsLayers::IsValid(a) || !PhysicsLayers::IsValid(b)) return;
    if (ignore) {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    } else {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    }
    // Contacts already made were judged by the old matrix. The flag has the next PushTransforms
    // refilter every fixture.
    matrixChanged_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !LayersCollide(a, b);
}

std::uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
    return PhysicsLayers::IsValid(layer) ? matrix_[layer] : 0u;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // An unknown layer collides with everything, so GetIgnoreLayerCollision answers false for it.
    if (!PhysicsLayers::IsValid(a) || !PhysicsLayers::IsValid(b)) return true;
    return (matrix_[a] >> b) & 1u;
}

// --- registration ----------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    ++bodiesVersion_;
    rb.index_ = static_cast<int>(bodies_.size());
    rb.depth_ = DepthOf(rb.transform());
    bodies_.push_back(&rb);
    // Sorting is put off until PullPoses, so adding many bodies costs one sort.
    orderDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    ++bodiesVersion_;
    SwapRemove(bodies_, rb);
    // SwapRemove has moved the last body into the gap, which may break the parents-first order.
    orderDirty_ = true;
    // The dirty list holds plain pointers; a removed body left in it would still be reached by
    // FlushDirty.
    if (rb.massDirty_) {
        Erase(massDirty_, &rb);
        rb.massDirty_ = false;
    }
    rb.hasMove_ = rb.hasMoveRotation_ = false;
}

void PhysicsWorld::AddCollider(Collider2D& c) {
    c.index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    // Queues the new collider so its shapes are built at the next flush, not here.
    MarkColliderDirty(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    SwapRemove(colliders_, c);
    if (c.dirty_) {
        Erase(dirtyColliders_, &c);
        c.dirty_ = false;
    }
}

void PhysicsWorld::MarkColliderDirty(Collider2D& c) {
    // The flag keeps a collider in the list at most once, and one that is not registered is not
    // queued. That is why index_ must be set before this is called.
    if (c.dirty_ || c.index_ < 0) return;
    c.dirty_ = true;
    dirtyColliders_.push_back(&c);
}

void PhysicsWorld::MarkProxiesStale(b2Body& body) {
    // Listed once, so a body with many changed shapes is refitted once.
    if (std::find(staleProxies_.begin(), staleProxies_.end(), &body) == staleProxies_.end())
        staleProxies_.push_back(&body);
}

void PhysicsWorld::ForgetStaleProxies(b2Body& body) {
    staleProxies_.erase(std::remove(staleProxies_.begin(), staleProxies_.end(), &body), staleProxies_.end());
}

void PhysicsWorld::MarkMassDirty(Rigidbody2D& rb) {
    // Without a Box2D body there is no mass to set.
    if (rb.massDirty_ || !rb.body_) return;
    rb.massDirty_ = true;
    massDirty_.push_back(&rb);
}

void PhysicsWorld::AddJoint(Joint2D& j) {
    j.index_ = static_cast<int>(joints_.size());
    joints_.push_back(&j);
    MarkJointDirty(j);
}

void PhysicsWorld::RemoveJoint(Joint2D& j) {
    SwapRemove(joints_, j);
    if (j.dirty_) {
        Erase(dirtyJoints_, &j);
        j.dirty_ = false;
    }
}

void PhysicsWorld::MarkJointDirty(Joint2D& j) {
    if (j.dirty_ || j.index_ < 0) return;
    j.dirty_ = true;
    dirtyJoints_.push_back(&j);
}

void PhysicsWorld::AddEffector(Effector2D& e) {
    e.index_ = static_cast<int>(effectors_.size());
    effectors_.push_back(&e);
}

void PhysicsWorld::RemoveEffector(Effector2D& e) {
    SwapRemove(effectors_, e);
}

// Queues again everything that depends on this body: registered colliders on its object and below
// it, and joints that sit on it or connect to it.
void PhysicsWorld::ReattachAround(Rigidbody2D& rb) {
    for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>(true))
        if (c->index_ >= 0) MarkColliderDirty(*c);
    for (Joint2D* j : joints_)
        if (&j->gameObject() == &rb.gameObject() || j->connectedRigidbody() == &rb) MarkJointDirty(*j);
}

// --- the step --------------------------------------------------------------------------------------

void PhysicsWorld::FlushDirty(bool beforeStep) {
    // Colliders go first so that mass and joints are worked out from rebuilt shapes. The index
    // loop stays valid if Rebuild adds to the list, and clearing the flag beforehand lets a
    // collider be queued again.
    for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
        Collider2D* c = dirtyColliders_[i];
        c->dirty_ = false;
        c->Rebuild();
    }
    dirtyColliders_.clear();
    // Setting a body where it is makes Box2D refit every fixture's box and look for new pairs. Just
    // before a step that is left to the step for awake moving bodies: it refits all their boxes
    // at its end anyway (before it looks for new pairs), and the narrow phase of the contacts they
    // have reads the shapes themselves. Queries between steps need the boxes now.
    for (b2Body* b : staleProxies_) {
        if (beforeStep && b->GetType() != b2_staticBody && b->IsAwake() && b->IsEnabled()) continue;
        b->SetTransform(b->GetPosition(), b->GetAngle());
    }
    staleProxies_.clear();
    for (Rigidbody2D* rb : massDirty_) {
        rb->massDirty_ = false;
        rb->ApplyMass();
    }
    massDirty_.clear();
    for (size_t i = 0; i < dirtyJoints_.size(); ++i) {
        Joint2D* j = dirtyJoints_[i];
        j->dirty_ = false;
        j->TryCreate();
    }
    dirtyJoints_.clear();
}

// Carries game-side changes into Box2D: retire what is destroyed, move bodies, check colliders,
// flush the dirty lists, refilter. `beforeStep` only affects which stale boxes FlushDirty may
// leave to the step.
void PhysicsWorld::PushTransforms(bool beforeStep) {
    RetireDestroyed();
    for (Rigidbody2D* rb : bodies_) {
        Transform& t = rb->transform();
        if (!t.hasChanged) continue;
        const int depth = DepthOf(t);
        // A transform that was given a new parent shows up here, as its depth differs from the one
        // stored.
        if (depth != rb->depth_) {
            rb->depth_ = depth;
            orderDirty_ = true;
        }
        const Vector2 p = t.position();
        if (!PhysicsGuard::Extent(rb, "position", p) || !PhysicsGuard::Finite(rb, "rotation", t.rotation()))
            continue;  // the body stays where it was
        const float angle = t.rotation() * kDeg2Rad;
        const b2Vec2 bp = rb->body_->GetPosition();
        // A pose that barely differs is not pushed, which would wake the body for nothing. The
        // remainder treats angles a full turn apart as equal: 359 and -1 degrees differ by 360,
        // which leaves 0.
        if (Near(p.x, bp.x, 1e-5f) && Near(p.y, bp.y, 1e-5f) &&
            Near(std::remainder(angle - rb->body_->GetAngle(), 2 * kPi), 0, 1e-5f))
            continue;
        rb->body_->SetTransform(ToB2(p), angle);
        if (rb->bodyType_ != RigidbodyType2D::Static) rb->body_->SetAwake(true);
    }
    for (Collider2D* c : colliders_) {
        if (c->gameObject().layer != c->seenLayer_) c->RefreshFilter();
        if (c->transform().hasChanged) c->CheckPose();
    }
    FlushDirty(beforeStep);
    // Cleared only now, because bodies and colliders on the same transform both read the flag
    // above. A refused pose is thus logged once per change, not at every step.
    for (Rigidbody2D* rb : bodies_) rb->transform().hasChanged = false;
    for (Collider2D* c : colliders_) c->transform().hasChanged = false;
    // Comes after the flush so that newly built fixtures are covered too.
    if (matrixChanged_) {
        matrixChanged_ = false;
        for (Collider2D* c : colliders_)
            for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
}

// Destruction waits for the end of the frame, but a body destroyed in a callback must not hit
// anything in the frame's remaining steps: its shapes go now (the exits follow after the step)
// and its body stops moving.
void PhysicsWorld::RetireDestroyed() {
    for (Collider2D* c : colliders_)
        if (c->isDestroyed() && c->body_) c->Detach();
    for (Rigidbody2D* rb : bodies_)
        if (rb->gameObject().isDestroyed() && rb->body_->IsEnabled()) rb->body_->SetEnabled(false);
}

void PhysicsWorld::SyncTransforms() {
    // Box2D forbids moving bodies or building fixtures during its step, so a query made from a
    // callback there must not push anything.
    if (!stepping_) PushTransforms(false);
}

void PhysicsWorld::ApplyMoves(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->hasMove_ && !rb->hasMoveRotation_) continue;
        b2Body* b = rb->body_;
        // Velocity does not move a static body, and a zero dt cannot be divided by, so these jump
        // straight to the target.
        if (rb->bodyType_ == RigidbodyType2D::Static || dt <= 0) {
            b->SetTransform(rb->hasMove_ ? ToB2(rb->moveTarget_) : b->GetPosition(),
                            rb->hasMoveRotation_ ? rb->moveRotationTarget_ * kDeg2Rad : b->GetAngle());
            // Cleared at once so RestoreMoves does not put back a velocity that was never saved.
            rb->hasMove_ = rb->hasMoveRotation_ = false;
            continue;
        }
        rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
        rb->savedAngularVelocity_ = b->GetAngularVelocity();
        // The velocity that covers the gap in exactly one step: from x = 2 to 5 with dt 0.02 it is
        // 150. Contacts may still stop the body short.
        if (rb->hasMove_) b->SetLinearVelocity(ToB2((rb->moveTarget_ - FromB2(b->GetPosition())) / dt));
        if (rb->hasMoveRotation_)
            b->SetAngularVelocity((rb->moveRotationTarget_ * kDeg2Rad - b->GetAngle()) / dt);
        b->SetAwake(true);
    }
}

void PhysicsWorld::RestoreMoves() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->hasMove_ && !rb->hasMoveRotation_) continue;
        // The move was a one-step velocity; the body keeps the velocity it had.
        if (rb->hasMove_) rb->body_->SetLinearVelocity(ToB2(rb->savedVelocity_));
        // Each part is restored on its own: after a rotation-only move the linear velocity that
        // came out of the step is kept.
        if (rb->hasMoveRotation_) rb->body_->SetAngularVelocity(rb->savedAngularVelocity_);
        rb->hasMove_ = rb->hasMoveRotation_ = false;
    }
}

void PhysicsWorld::ApplyEffectors() {
    for (size_t i = 0; i < effectors_.size(); ++i) {
        Effector2D* e = effectors_[i];
        if (!e->isActiveAndEnabled()) continue;
        // Emptied for each effector, so a body touching it with several shapes is pushed once by
        // that effector but can still be pushed by others.
        effectorScratch_.clear();
        for (Collider2D* area : e->gameObject().GetComponents<Collider2D>()) {
            if (!area->body_) continue;
            for (b2ContactEdge* edge = area->body_->GetContactList(); edge; edge = edge->next) {
                b2Contact* c = edge->contact;
                if (!c->IsTouching()) continue;
                Collider2D* x = ColliderOf(c->GetFixtureA());
                Collider2D* y = ColliderOf(c->GetFixtureB());
                // The contact list belongs to the whole body, which may carry other colliders. A
                // contact that does not involve this area gives null and is skipped.
                Collider2D* other = x == area ? y : (y == area ? x : nullptr);
                if (!other || other == area) continue;
                Rigidbody2D* rb = other->attached_;
                if (!rb || !rb->body_ || rb->bodyType_ != RigidbodyType2D::Dynamic) continue;
                if (!e->colliderMask.Contains(other->builtLayer_)) continue;
                if (std::find(effectorScratch_.begin(), effectorScratch_.end(), rb) != effectorScratch_.end())
                    continue;
                effectorScratch_.push_back(rb);
                e->ApplyForce(*rb, *area);
                e->ApplyDrag(*rb);
            }
        }
    }
}

void PhysicsWorld::PullPoses() {
    if (orderDirty_) {
        // Bodies of equal depth keep their relative order. The indices must be rewritten
        // afterwards, as SwapRemove relies on them.
        std::stable_sort(bodies_.begin(), bodies_.end(),
                         [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
        for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->index_ = static_cast<int>(i);
        orderDirty_ = false;
    }
    // Parents first: moving a parent moves its children's transforms, which their own bodies
    // then correct.
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        // Static, sleeping and disabled bodies were not moved by the step, so their transforms are
        // left alone.
        if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) continue;
        Transform& t = rb->transform();
        t.SetPositionAndRotation(FromB2(b->GetPosition()), b->GetAngle() * kRad2Deg);
        // This pose came from Box2D, so the next push need not compare it.
        t.hasChanged = false;
    }
}

void PhysicsWorld::BreakJoints(float dt) {
    if (dt <= 0) return;
    // Box2D keeps impulses, and the inverse step time turns them into forces: an impulse of 2 over
    // 0.02 s is 100.
    const float invDt = 1.0f / dt;
    for (size_t i = 0; i < joints_.size(); ++i) {
        Joint2D* j = joints_[i];
        if (!j->joint_) continue;
        if (j->breakForce_ >= Joint2D::kUnbreakable && j->breakTorque_ >= Joint2D::kUnbreakable) continue;
        const float force = j->joint_->GetReactionForce(invDt).Length();
        const float torque = std::fabs(j->joint_->GetReactionTorque(invDt));
        // A load equal to the limit still holds; exceeding either limit breaks the joint.
        if (force <= j->breakForce_ && torque <= j->breakTorque_) continue;
        // The Box2D joint goes before the listeners run, and the component is destroyed after
        // them, because they receive it by reference.
        j->DestroyJoint();
        Runtime& rt = j->gameObject().runtime();
        for (Component* c : j->gameObject().AllComponents())
            if (auto* listener = dynamic_cast<JointBreakListener2D*>(c); listener && rt.IsLive(*c))
                listener->OnJointBreak2D(*j);
        rt.Destroy(j);
    }
}

// The order matters. Poses go in before moves measure their distance, saved velocities return
// before game code can read them, and contacts are delivered last, when transforms are current and
// `stepping_` is off, so callbacks may query the world.
void PhysicsWorld::FixedStep(float dt) {
    PushTransforms(true);
    ApplyMoves(dt);
    ApplyEffectors();
    stepping_ = true;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point stepStart = Clock::now();
    world_->Step(dt, velocityIterations, positionIterations);
    // Adds up the time spent inside Box2D's step alone, without the work around it.
    box2dStepNs_ += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - stepStart).count();
    stepping_ = false;
    RestoreMoves();
    PullPoses();
    BreakJoints(dt);
    contacts_->Deliver();
}

void PhysicsWorld::EndFrame() {
    contacts_->FlushDestroyed();
}

}  // namespace vk
