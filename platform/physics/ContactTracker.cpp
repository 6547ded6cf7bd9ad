/*
 * Turns Box2D's begin and end events into enter, stay and exit callbacks for pairs of colliders.
 * BeginContact and EndContact only count the touching contacts of a pair and record the impact; no
 * handler runs there. Deliver then compares each count with what was last reported and sends the
 * difference to both sides, to the collider's object and to its body's object. Pairs live in slots
 * of pairs_, found by key through index_ and reused through free_. Deliver and FlushDestroyed
 * share delivering_, so neither runs inside the other's callbacks.
 */
#include "platform/physics/ContactTracker.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vk {
namespace {

// The first id fills the high 32 bits, so order matters: ids 3 and 5 give 12884901893, while 5 and
// 3 give another key. Callers put the lower id first, so a pair has one key whichever way Box2D
// reports it.
std::uint64_t KeyOf(const Collider2D& a, const Collider2D& b) {
    return (static_cast<std::uint64_t>(a.id()) << 32) | b.id();
}

Vector2 VelocityOf(const Collider2D* c) {
    return c && c->body() ? FromB2(c->body()->GetLinearVelocity()) : Vector2{};
}

Collider2D* AsCollider(const std::shared_ptr<Component>& c) {
    return static_cast<Collider2D*>(c.get());
}

// Null when the body sits on the collider's own object, which would otherwise get every callback
// twice.
std::shared_ptr<GameObject> BodyObjectOf(Collider2D& c) {
    Rigidbody2D* rb = c.attachedRigidbody();
    if (!rb || &rb->gameObject() == &c.gameObject()) return nullptr;
    return rb->gameObject().shared_from_this();
}

// Most resting contacts have nobody listening for their stays; those are not worked out at all.
bool HearsStay(const std::shared_ptr<GameObject>& object, const std::shared_ptr<GameObject>& bodyObject,
               bool trigger) {
    bool hears = false;
    for (const GameObject* o : {object.get(), bodyObject.get()})
        if (o)
            o->ForEachComponent([&](Component* c) {
                hears = hears || (trigger ? c->hearsTriggerStay() : c->hearsCollisionStay());
            });
    return hears;
}

}  // namespace

// The returned pointer goes into pairs_, so a later call that adds a slot may invalidate it.
ContactTracker::Pair* ContactTracker::Find(Collider2D* a, Collider2D* b, bool create) {
    const std::uint64_t key = KeyOf(*a, *b);
    auto it = index_.find(key);
    if (it != index_.end()) return &pairs_[it->second];
    if (!create) return nullptr;
    size_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = pairs_.size();
        pairs_.emplace_back();
    }
    index_.emplace(key, slot);
    Pair& p = pairs_[slot];
    p = Pair{};
    p.used = true;
    p.key = key;
    // Shared references keep both colliders and their objects alive until the exit has been sent.
    // The body objects are taken now because a collider that detaches loses its rigidbody link
    // before that exit.
    p.a = a->shared_from_this();
    p.b = b->shared_from_this();
    p.objectA = a->gameObject().shared_from_this();
    p.objectB = b->gameObject().shared_from_this();
    p.bodyObjectA = BodyObjectOf(*a);
    p.bodyObjectB = BodyObjectOf(*b);
    return &p;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) return;
    // Only ca and cb are put in id order; fa and fb stay in Box2D's order, which the manifold's
    // normal follows.
    const bool swapped = ca->id() > cb->id();
    if (swapped) std::swap(ca, cb);
    Pair* p = Find(ca, cb, true);
    // Counts contacts, not pairs: a collider built of two shapes resting on a floor counts 2, and
    // losing one leaves 1, so the pair is still touching.
    ++p->touching;
    p->trigger = fa->IsSensor() || fb->IsSensor();
    // Only the first contact of a touch not yet reported is recorded; later ones must not
    // overwrite where the impact happened.
    if (p->touching == 1 && !p->delivered) {
        // The solver has not yet responded to this touch: these are the impact velocities, and
        // the points are where the shapes met (after the step the manifold is a step old).
        p->velocityA = VelocityOf(ca);
        p->velocityB = VelocityOf(cb);
        p->pointCount = 0;
        if (const int n = contact->GetManifold()->pointCount; n > 0) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            p->pointCount = n;
            for (int k = 0; k < n; ++k) {
                p->points[k] = FromB2(wm.points[k]);
                p->separations[k] = wm.separations[k];
            }
            // Kept pointing from a to b. With a floor as a and a ball above it as b this is (0, 1)
            // in either fixture order; FillCollision gives the ball (0, 1) and the floor (0, -1).
            p->normalAB = swapped ? -FromB2(wm.normal) : FromB2(wm.normal);
        }
    }
    // Lets Deliver notice a touch that has already ended, when the count is back at 0.
    p->begun = true;
}

void ContactTracker::EndContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    if (ca->id() > cb->id()) std::swap(ca, cb);
    // Looks up without creating, since an end without a known pair has nothing to report.
    if (Pair* p = Find(ca, cb, false))
        if (p->touching > 0) --p->touching;
}

bool ContactTracker::IsTouching(const Collider2D& a, const Collider2D& b) const {
    const std::uint64_t key = a.id() < b.id() ? KeyOf(a, b) : KeyOf(b, a);
    auto it = index_.find(key);
    return it != index_.end() && pairs_[it->second].touching > 0;
}

void ContactTracker::Deliver() {
    if (delivering_) return;
    delivering_ = true;
    // No contact begins outside a Box2D step, so pairs_ does not grow while handlers run.
    const size_t n = pairs_.size();
    for (size_t i = 0; i < n; ++i) {
        Pair& p = pairs_[i];
        if (!p.used) continue;
        const bool now = p.touching > 0;
        const bool was = p.delivered;
        const bool began = p.begun;
        const bool trigger = p.trigger;
        const bool wasTrigger = p.deliveredTrigger;
        // The new state is stored before any handler runs. If a handler ends the contact, the
        // count drops while delivered stays true, and the next delivery sends the exit.
        p.begun = false;
        p.delivered = now;
        p.deliveredTrigger = trigger;
        if (!was && now) {
            Send(i, Phase::Enter, trigger);
        } else if (was && !now) {
            Send(i, Phase::Exit, wasTrigger);
        } else if (!was && !now) {
            if (began) {  // touched and let go within one step
                Send(i, Phase::Enter, trigger);
                Send(i, Phase::Exit, trigger);
            }
        } else if (wasTrigger != trigger) {
            Send(i, Phase::Exit, wasTrigger);
            Send(i, Phase::Enter, trigger);
        } else {
            b2Body* ba = AsCollider(p.a)->body();
            b2Body* bb = AsCollider(p.b)->body();
            // Stays pause only while neither body is awake; a missing body counts as asleep.
            const bool sleeping = (!ba || !ba->IsAwake()) && (!bb || !bb->IsAwake());
            if (!sleeping) Send(i, Phase::Stay, trigger);
        }
        // A pair whose contact ended inside its own enter handler is still marked delivered, so it
        // keeps its slot until its exit is sent.
        if (pairs_[i].used && pairs_[i].touching == 0 && !pairs_[i].delivered) Free(i);
    }
    delivering_ = false;
}

void ContactTracker::Send(size_t slot, Phase phase, bool trigger) {
    SendSide(slot, true, phase, trigger);
    SendSide(slot, false, phase, trigger);
}

void ContactTracker::SendSide(size_t slot, bool sideA, Phase phase, bool trigger) {
    // Local copies: a handler may end this pair's contacts, but the pair keeps its slot until the
    // delivery loop frees it.
    if (phase == Phase::Stay) {
        Pair& q = pairs_[slot];
        const int side = sideA ? 0 : 1;
        const unsigned long long version = runtime_.structureVersion();
        // Only the answer that nobody listens is remembered, per side and kind, and it lapses when
        // the runtime's structure version changes. A side with listeners is asked again at every
        // stay.
        if (q.deafAt[side] == version && q.deafAsTrigger[side] == trigger) return;
        if (!HearsStay(sideA ? q.objectA : q.objectB, sideA ? q.bodyObjectA : q.bodyObjectB, trigger)) {
            q.deafAt[side] = version;
            q.deafAsTrigger[side] = trigger;
            return;
        }
    }
    const Pair& p = pairs_[slot];
    std::shared_ptr<Component> self = sideA ? p.a : p.b;
    std::shared_ptr<Component> other = sideA ? p.b : p.a;
    std::shared_ptr<GameObject> receivers[2] = {sideA ? p.objectA : p.objectB,
                                                sideA ? p.bodyObjectA : p.bodyObjectB};
    Collider2D& otherCollider = *AsCollider(other);
    Collision2D collision;
    if (!trigger) FillCollision(p, sideA, phase, collision);

    // One list per nesting level, kept between calls (contacts are delivered every step).
    if (scratchDepth_ >= scratch_.size()) scratch_.resize(scratchDepth_ + 1);
    // The list is moved out because a nested send may resize scratch_; it is put back below so its
    // capacity is reused.
    std::vector<Component*> components = std::move(scratch_[scratchDepth_]);
    ++scratchDepth_;
    for (const auto& object : receivers) {
        if (!object) continue;
        object->CollectComponents(components);
        for (Component* c : components) {
            // The list was collected before the handlers ran, so an earlier handler may have ended
            // this component.
            if (!runtime_.IsLive(*c)) continue;
            switch (phase) {
                case Phase::Enter:
                    trigger ? c->OnTriggerEnter2D(otherCollider) : c->OnCollisionEnter2D(collision);
                    break;
                case Phase::Stay:
                    // HearsStay answers for both objects together, so each component is still
                    // asked for itself.
                    if (trigger ? !c->hearsTriggerStay() : !c->hearsCollisionStay()) break;
                    trigger ? c->OnTriggerStay2D(otherCollider) : c->OnCollisionStay2D(collision);
                    break;
                case Phase::Exit:
                    trigger ? c->OnTriggerExit2D(otherCollider) : c->OnCollisionExit2D(collision);
                    break;
            }
        }
    }
    --scratchDepth_;
    scratch_[scratchDepth_] = std::move(components);
}

void ContactTracker::FillCollision(const Pair& p, bool sideA, Phase phase, Collision2D& out) const {
    Collider2D* self = AsCollider(sideA ? p.a : p.b);
    Collider2D* other = AsCollider(sideA ? p.b : p.a);
    GameObject* otherObject = (sideA ? p.objectB : p.objectA).get();
    out.collider = other;
    out.otherCollider = self;
    out.rigidbody = other->attachedRigidbody();
    out.otherRigidbody = self->attachedRigidbody();
    out.gameObject = otherObject;
    out.transform = &otherObject->transform();

    Vector2 va = phase == Phase::Enter ? p.velocityA : VelocityOf(AsCollider(p.a));
    Vector2 vb = phase == Phase::Enter ? p.velocityB : VelocityOf(AsCollider(p.b));
    // Other minus self: a ball falling at (0, -4) onto a still floor gives the floor (0, -4) and
    // the ball (0, 4). Dotted with each side's normal, both give 4.
    out.relativeVelocity = sideA ? vb - va : va - vb;
    if (phase == Phase::Exit) return;

    if (phase == Phase::Enter && p.pointCount > 0) {
        // Where and how the shapes met, with the impulses the solver gave that touch.
        const Vector2 normal = sideA ? -p.normalAB : p.normalAB;
        for (int k = 0; k < p.pointCount; ++k) {
            ContactPoint2D& cp = out.contacts[static_cast<size_t>(k)];
            cp.point = p.points[k];
            cp.normal = normal;
            cp.separation = p.separations[k];
        }
        out.contactCount = p.pointCount;
    }
    b2Body* body = self->body();
    if (!body) return;
    // The list holds the contacts of the whole body, including those of other colliders on it,
    // hence the test for this exact pair.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching() || c->GetManifold()->pointCount == 0) continue;
        Collider2D* x = ColliderOf(c->GetFixtureA());
        Collider2D* y = ColliderOf(c->GetFixtureB());
        if (!((x == self && y == other) || (x == other && y == self))) continue;
        const b2Manifold* m = c->GetManifold();
        // The recorded points stand and only the impulses are added, matched by index. If no
        // touching contact is left, the impulses stay 0.
        if (phase == Phase::Enter && p.pointCount > 0) {
            for (int k = 0; k < m->pointCount && k < out.contactCount; ++k) {
                ContactPoint2D& cp = out.contacts[static_cast<size_t>(k)];
                cp.normalImpulse = m->points[k].normalImpulse;
                cp.tangentImpulse = m->points[k].tangentImpulse;
            }
            return;
        }
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D's normal runs from fixture A to fixture B; ours from the other collider to self.
        const Vector2 normal = x == self ? -FromB2(wm.normal) : FromB2(wm.normal);
        // Several contacts of the pair add up here. A Box2D manifold has at most 2 points, so four
        // full ones reach the cap of 8.
        for (int k = 0; k < m->pointCount && out.contactCount < Collision2D::kMaxContacts; ++k) {
            ContactPoint2D& cp = out.contacts[static_cast<size_t>(out.contactCount++)];
            cp.point = FromB2(wm.points[k]);
            cp.normal = normal;
            cp.separation = wm.separations[k];
            cp.normalImpulse = m->points[k].normalImpulse;
            cp.tangentImpulse = m->points[k].tangentImpulse;
        }
    }
}

void ContactTracker::Free(size_t slot) {
    // Releasing the references may free objects; do it after the slot is consistent again.
    Pair released = std::move(pairs_[slot]);
    pairs_[slot] = Pair{};
    // The slot has already been reset, so the key must come from the moved-out pair.
    index_.erase(released.key);
    free_.push_back(slot);
}

// Sends the exits still owed to pairs with a destroyed collider, then drops their references so
// the objects can go. Pairs that still count a contact are left alone.
void ContactTracker::FlushDestroyed() {
    if (delivering_) return;
    delivering_ = true;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (!p.used || p.touching > 0) continue;
        if (!p.a->isDestroyed() && !p.b->isDestroyed()) continue;
        if (p.delivered) {
            // Cleared before sending, so the exit goes out once and the slot can be freed below.
            p.delivered = false;
            Send(i, Phase::Exit, p.deliveredTrigger);
        }
        if (pairs_[i].used && pairs_[i].touching == 0) Free(i);
    }
    delivering_ = false;
}

// Forgets all pairs without sending exits. The references are released last, when the function
// returns, so anything their destruction sets off finds the tracker already empty.
void ContactTracker::Clear() {
    std::vector<Pair> released;
    released.swap(pairs_);
    free_.clear();
    index_.clear();
}

}  // namespace vk
