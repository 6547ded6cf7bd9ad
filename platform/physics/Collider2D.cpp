#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsGuard.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeBuilder.h"

namespace vk {
namespace {

// Runtimes on several threads make colliders at once.
std::atomic<std::uint32_t> gNextId{0};

// The object's world matrix in the frame of `body` (position and rotation only, no scale).
Affine2 InBodyFrame(const Affine2& world, const b2Body& body) {
    const b2Transform& xf = body.GetTransform();
    const float c = xf.q.c, s = xf.q.s;
    auto rotInv = [&](float x, float y) { return Vector2{c * x + s * y, -s * x + c * y}; };
    Vector2 col0 = rotInv(world.a, world.b);
    Vector2 col1 = rotInv(world.c, world.d);
    Vector2 t = rotInv(world.tx - xf.p.x, world.ty - xf.p.y);
    return {col0.x, col0.y, col1.x, col1.y, t.x, t.y};
}

bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-5f * (1.0f + std::fabs(a) + std::fabs(b));
}

// Box2D lets a fixture's shape be changed in place as long as its kind and corner count stay:
// the fixture keeps its contacts (and their warm start), which moving child colliders rely on.
bool Reshape(const std::vector<b2Fixture*>& fixtures, bool sensor, const std::vector<BuiltShape>& shapes) {
    if (shapes.size() != fixtures.size()) return false;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const b2Shape* now = fixtures[i]->GetShape();
        const b2Shape* want =
            std::visit([](const auto& shape) -> const b2Shape* { return &shape; }, shapes[i]);
        if (fixtures[i]->IsSensor() != sensor || now->GetType() != want->GetType()) return false;
        if (now->GetType() == b2Shape::e_polygon && static_cast<const b2PolygonShape*>(now)->m_count !=
                                                        static_cast<const b2PolygonShape*>(want)->m_count)
            return false;
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
        b2Shape* shape = fixtures[i]->GetShape();
        std::visit(
            [shape](const auto& built) { *static_cast<std::decay_t<decltype(built)>*>(shape) = built; },
            shapes[i]);
    }
    return true;
}

}  // namespace

Collider2D::Collider2D() : id_(++gNextId) {}

Collider2D::~Collider2D() = default;

void Collider2D::SetIsTrigger(bool value) {
    if (value == isTrigger_) return;
    isTrigger_ = value;
    MarkShapeDirty();
}

void Collider2D::SetOffset(Vector2 value) {
    if (value == offset_) return;
    offset_ = value;
    MarkShapeDirty();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
    material_ = material;
    ApplyMaterial();
}

void Collider2D::SetDensity(float value) {
    if (!PhysicsGuard::Finite(this, "density", value)) return;
    if (value == density_) return;
    density_ = value;
    for (b2Fixture* f : fixtures_) f->SetDensity(density_);
    if (attached_ && world_) world_->MarkMassDirty(*attached_);
}

Bounds2D Collider2D::bounds() const {
    if (world_ && dirty_) world_->SyncTransforms();
    if (fixtures_.empty()) {
        Vector2 p = transform().position();
        return {p, p};
    }
    Bounds2D out{};
    bool first = true;
    for (b2Fixture* f : fixtures_)
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), child);
            const Vector2 lo = FromB2(a.lowerBound), hi = FromB2(a.upperBound);
            out.min = first ? lo : Vector2{std::min(out.min.x, lo.x), std::min(out.min.y, lo.y)};
            out.max = first ? hi : Vector2{std::max(out.max.x, hi.x), std::max(out.max.y, hi.y)};
            first = false;
        }
    return out;
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    if (world_) world_->SyncTransforms();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(p))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    return world_ && world_->contacts().IsTouching(*this, other);
}

void Collider2D::Reflect(Reflector& r) {
    r.Field("isTrigger", isTrigger_);
    r.Field("offset", offset_);
    r.Field("density", density_);
    r.Field("sharedMaterial", material_);
    if (r.IsReading()) MarkShapeDirty();
}

void Collider2D::OnEnable() {
    world_ = &PhysicsWorld::Of(gameObject().runtime());
    world_->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (!world_) return;
    Detach();
    world_->RemoveCollider(*this);
}

void Collider2D::MarkShapeDirty() {
    if (world_ && index_ >= 0) world_->MarkColliderDirty(*this);
}

Rigidbody2D* Collider2D::FindRigidbody() const {
    // Asked on every rebuild (animated colliders: every step). The answer stands while no object
    // above moved in the tree, no component came or went, and no body was made or unmade.
    const unsigned long long structure = gameObject().runtime().structureVersion();
    const unsigned long long bodies = world_ ? world_->bodiesVersion() : 0;
    if (structure == foundAtStructure_ && bodies == foundAtBodies_) return foundRigidbody_;
    Rigidbody2D* found = nullptr;
    for (Transform* t = &transform(); t && !found; t = t->parent())
        t->gameObject().ForEachComponent([&](Component* c) {
            if (found) return;
            if (auto* rb = ComponentCast<Rigidbody2D>(c); rb && rb->body()) found = rb;
        });
    foundRigidbody_ = found;
    foundAtStructure_ = structure;
    foundAtBodies_ = bodies;
    return found;
}

void Collider2D::DestroyFixtures() {
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
}

void Collider2D::Detach() {
    if (body_) DestroyFixtures();
    if (ownBody_) {
        world_->ForgetStaleProxies(*ownBody_);
        world_->box2d().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    if (attached_) {
        auto& list = attached_->colliders_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        world_->MarkMassDirty(*attached_);
        attached_ = nullptr;
    }
    body_ = nullptr;
}

bool Collider2D::PoseUsable(const Transform& t) const {
    return PhysicsGuard::Extent(this, "position", t.position()) &&
           PhysicsGuard::Finite(this, "rotation", t.rotation());
}

void Collider2D::Rebuild() {
    if (isDestroyed()) {  // waiting for the end of the frame: no shapes any more
        Detach();
        return;
    }
    Rigidbody2D* rb = FindRigidbody();
    // Same body as before: the old fixtures may be reshaped instead of replaced.
    const bool sameBody = body_ && rb == attached_ && (rb ? rb->body() == body_ : ownBody_ == body_);
    if (rb != attached_ || (!rb && !ownBody_))
        Detach();
    else if (body_ && !sameBody)
        DestroyFixtures();

    const Transform& t = transform();
    if (rb) {
        if (!attached_) {
            attached_ = rb;
            rb->colliders_.push_back(this);
        }
        body_ = rb->body();
    } else {
        if (!ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            if (PoseUsable(t)) {  // otherwise at the origin
                def.position = ToB2(t.position());
                def.angle = t.rotation() * kDeg2Rad;
            }
            ownBody_ = world_->box2d().CreateBody(&def);
        } else if (PoseUsable(t)) {
            ownBody_->SetTransform(ToB2(t.position()), t.rotation() * kDeg2Rad);
        }
        body_ = ownBody_;
    }

    seenLayer_ = gameObject().layer;
    const int layer = PhysicsLayers::IsValid(seenLayer_) ? seenLayer_ : 0;
    const bool layerChanged = layer != builtLayer_;
    builtLayer_ = layer;
    const Affine2 m = InBodyFrame(t.World(), *body_);
    built_[0] = m.a, built_[1] = m.b, built_[2] = m.c, built_[3] = m.d, built_[4] = m.tx, built_[5] = m.ty;

    // Animated colliders are rebuilt every step: their shapes pass through one list per thread
    // (nothing below calls back into a rebuild).
    thread_local std::vector<BuiltShape> shapes;
    shapes.clear();
    ShapeBuilder builder(m, shapes, this, sameBody && !fixtures_.empty());
    BuildShapes(builder);
    const bool reshaped = sameBody && Reshape(fixtures_, isTrigger_, shapes);
    if (reshaped) {
        if (layerChanged)
            for (b2Fixture* f : fixtures_) f->Refilter();
        world_->MarkProxiesStale(*body_);
    } else {
        if (sameBody) DestroyFixtures();
        for (const BuiltShape& s : shapes) {
            b2FixtureDef def;
            def.shape = std::visit([](const auto& shape) -> const b2Shape* { return &shape; }, s);
            def.density = density_;
            def.friction = material_.friction;
            def.restitution = material_.bounciness;
            def.isSensor = isTrigger_;
            def.userData.pointer = reinterpret_cast<uintptr_t>(this);
            fixtures_.push_back(body_->CreateFixture(&def));
        }
    }
    if (attached_) {
        if (reshaped && attached_->CentreOnlyRounds())
            attached_->centreStale_ = true;  // settled when read (see CentreOnlyRounds)
        else
            world_->MarkMassDirty(*attached_);
    }
    // New shapes only find their contacts when a body involved is awake. A reshaped trigger keeps
    // its contacts and pushes nothing, so its body may sleep on through its animation; the bodies
    // it has contacts with wake to have an overlap seen (a sleeping body it newly reaches gets its
    // contact in the step and wakes in the next).
    if (body_->GetType() == b2_staticBody)
        WakeAround();
    else if (reshaped && isTrigger_)
        WakeContacts();
    else
        body_->SetAwake(true);
}

void Collider2D::CheckPose() {
    if (!body_ || dirty_) return;
    const Transform& t = transform();
    if (ownBody_) {
        const b2Vec2 p = ownBody_->GetPosition();
        const Vector2 want = t.position();
        const float angle = t.rotation() * kDeg2Rad;
        if (!PoseUsable(t)) return;
        if (!Near(p.x, want.x) || !Near(p.y, want.y) ||
            !Near(std::remainder(ownBody_->GetAngle() - angle, 2 * kPi), 0)) {
            WakeAround();  // bodies resting on the old place
            ownBody_->SetTransform(ToB2(want), angle);
            WakeAround();  // bodies the new place reaches
        }
    }
    const Affine2 m = InBodyFrame(t.World(), *body_);
    const float now[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    for (int i = 0; i < 6; ++i)
        if (!Near(now[i], built_[i])) {
            world_->MarkColliderDirty(*this);
            return;
        }
}

void Collider2D::WakeContacts() {
    if (!body_) return;
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next)
        if (ColliderOf(e->contact->GetFixtureA()) == this || ColliderOf(e->contact->GetFixtureB()) == this)
            e->other->SetAwake(true);
}

// Box2D does not wake sleeping bodies for static shapes that moved or appeared; do it for it.
void Collider2D::WakeAround() {
    if (!body_) return;
    WakeContacts();
    struct Waker final : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    for (b2Fixture* f : fixtures_)
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body_->GetTransform(), child);
            world_->box2d().QueryAABB(&waker, box);
        }
}

void Collider2D::ApplyMaterial() {
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(material_.friction);
        f->SetRestitution(material_.bounciness);
    }
    // Contacts mix the materials when they start; refresh the ones already touching.
    if (!body_) return;
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (ColliderOf(c->GetFixtureA()) == this || ColliderOf(c->GetFixtureB()) == this) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

void Collider2D::RefreshFilter() {
    seenLayer_ = gameObject().layer;
    if (!PhysicsLayers::IsValid(seenLayer_)) {
        if (!warnedLayer_)
            Log::Warning("'" + gameObject().name + "' is on layer " + std::to_string(seenLayer_) +
                         ", which does not exist; its colliders act as on layer 0");
        warnedLayer_ = true;
    }
    int layer = PhysicsLayers::IsValid(seenLayer_) ? seenLayer_ : 0;
    if (layer == builtLayer_) return;
    builtLayer_ = layer;
    for (b2Fixture* f : fixtures_) f->Refilter();
}

void Collider2D::OnBox2DFixtureGone(b2Fixture* fixture) {
    fixtures_.erase(std::remove(fixtures_.begin(), fixtures_.end(), fixture), fixtures_.end());
    if (fixtures_.empty()) {
        if (attached_) {
            auto& list = attached_->colliders_;
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
            attached_ = nullptr;
        }
        body_ = nullptr;
    }
    MarkShapeDirty();
}

}  // namespace vk
