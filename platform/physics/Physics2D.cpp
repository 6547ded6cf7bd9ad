/*
 * Answers ray, circle and point queries against the current physics world. The public queries
 * build a Query with MakeQuery, which brings the world up to date first, and hand it to a shared
 * worker for rays, circle casts, circle overlaps or points. For circles and points Box2D's box
 * query finds candidates and an exact shape test settles them; rays go through Box2D's own ray
 * cast. The workers sort their results, so the public forms only take the front, copy a prefix or
 * return the whole list. The settings at the end forward to the same world.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsGuard.h"
#include "platform/physics/PhysicsWorld.h"

namespace vk {
namespace {

// Box2D needs a finite ray; this is far beyond any level.
constexpr float kUnboundedLength = 1e6f;

// The world and filter one query works with. It holds a reference to the world, so it is made
// afresh for each call and not kept.
struct Query {
    PhysicsWorld& world;
    int mask;
    bool triggers;

    // Decides whether a fixture takes part. A fixture without a collider is passed over, and a
    // sensor counts only when triggers are wanted. The layer is the one the collider reports
    // through builtLayer(), not the game object's current field.
    bool Passes(b2Fixture* f) const {
        Collider2D* c = ColliderOf(f);
        if (!c) return false;
        if (f->IsSensor() && !triggers) return false;
        // With mask 5 (bits 0 and 2) layers 0 and 2 pass and layer 1 fails; -1 passes all 32.
        return LayerMask(mask).Contains(c->builtLayer());
    }
};

Query MakeQuery(int mask, QueryTriggers triggers) {
    PhysicsWorld& w = PhysicsWorld::Current();
    // Must run before the world is searched, or the query would miss moved transforms and pending
    // colliders. Inside a Box2D step it does nothing, so a query made from there sees the bodies
    // as they are.
    w.SyncTransforms();
    // UseGlobal defers to the world's setting, Hit forces triggers in, and any other value leaves
    // them out.
    bool hit = triggers == QueryTriggers::UseGlobal ? w.queriesHitTriggers : triggers == QueryTriggers::Hit;
    return {w, mask, hit};
}

// Fills a hit for a collider that must not be null. `maxDistance` is the distance the caller asked
// for, which may be infinite.
RaycastHit2D MakeHit(Collider2D* c, Vector2 point, Vector2 normal, float distance, float maxDistance) {
    RaycastHit2D h;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.transform = &c->transform();
    h.point = point;
    // Right for a ray, which has no width; CastCircle overwrites it with the circle's centre.
    h.centroid = point;
    h.normal = normal;
    h.distance = distance;
    // A hit at 2.5 of a requested 10 gives 0.25. An infinite or zero distance has no meaningful
    // share, so the fraction is 0 there.
    h.fraction = std::isfinite(maxDistance) && maxDistance > 0 ? distance / maxDistance : 0.0f;
    return h;
}

// Every fixture whose shape contains `p` (for casts that start inside colliders).
template <class F>
void ForEachContaining(const Query& q, Vector2 p, F&& f) {
    // A refused point is logged and the callback never runs, so the caller sees no hits.
    if (!PhysicsGuard::Extent(nullptr, "Physics2D point query: point", p)) return;
    struct Callback final : b2QueryCallback {
        const Query& q;
        b2Vec2 p;
        F& f;
        Callback(const Query& q_, b2Vec2 p_, F& f_) : q(q_), p(p_), f(f_) {}
        bool ReportFixture(b2Fixture* fixture) override {
            // The box query only says that the boxes overlap; TestPoint decides. `f` can run
            // several times for a collider with several fixtures, so callers must cope with
            // repeats.
            if (q.Passes(fixture) && fixture->TestPoint(p)) f(fixture);
            // True keeps the search going, since every containing fixture is wanted.
            return true;
        }
    } cb(q, ToB2(p), f);
    // A point has no size, so the box is widened by Box2D's linear slop on each side. TestPoint
    // still uses the exact point.
    b2AABB box;
    box.lowerBound = ToB2(p) - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = ToB2(p) + b2Vec2(b2_linearSlop, b2_linearSlop);
    q.world.box2d().QueryAABB(&cb, box);
}

// Nearest first, ties by collider age; then one hit per collider.
void SortAndDedupe(std::vector<RaycastHit2D>& hits) {
    // Sorting has to come before the removal below: the first hit kept for a collider is then its
    // nearest. The id makes the order of equal distances repeatable.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->id() < b.collider->id();
    });
    // Compacts in place: hits[0..out) are the ones kept. A at 1, B at 2, A at 3 becomes A at 1, B
    // at 2. The scan over kept hits is quadratic, which suits short lists.
    size_t out = 0;
    for (size_t i = 0; i < hits.size(); ++i) {
        bool seen = false;
        for (size_t k = 0; k < out && !seen; ++k) seen = hits[k].collider == hits[i].collider;
        if (!seen) hits[out++] = hits[i];
    }
    hits.resize(out);
}

// Scratch lists reused across queries so steady use does not allocate (one per thread: each
// thread has its own runtime).
std::vector<RaycastHit2D>& HitScratch() {
    // clear() keeps the capacity, which is what spares later allocations. The reference is good
    // only until the next query on this thread empties the list again, so results must be copied
    // out first.
    thread_local std::vector<RaycastHit2D> hits;
    hits.clear();
    return hits;
}

// The same arrangement for overlap queries, under the same limit on how long the contents last.
std::vector<Collider2D*>& ColliderScratch() {
    thread_local std::vector<Collider2D*> colliders;
    colliders.clear();
    return colliders;
}

// Appends the hits of a ray to `hits`, which callers pass in empty, and leaves them sorted with
// one per collider. Refused input leaves the list as it was.
void CastRay(const Query& q, Vector2 origin, Vector2 direction, float distance,
             std::vector<RaycastHit2D>& hits) {
    if (!PhysicsGuard::Extent(nullptr, "Physics2D ray: origin", origin) ||
        !PhysicsGuard::Finite(nullptr, "Physics2D ray: direction", direction))
        return;
    const Vector2 dir = direction.Normalized();
    // Written as !(distance >= 0) so that NaN is rejected along with negative distances; `distance
    // < 0` would let NaN through.
    if (dir == Vector2{} || !(distance >= 0)) return;
    // Only the ray is cut to a finite length. MakeHit still gets the original distance, so hits of
    // an unbounded ray have fraction 0.
    const float length = std::isfinite(distance) ? distance : kUnboundedLength;
    // Box2D's ray cast does not report a circle or polygon that holds the start point, so those
    // are gathered separately at distance 0.
    if (q.world.queriesStartInColliders)
        ForEachContaining(q, origin, [&](b2Fixture* f) {
            hits.push_back(MakeHit(ColliderOf(f), origin, -dir, 0.0f, distance));
        });
    // Box2D requires a ray of nonzero length, so a zero distance ends here with just the colliders
    // around the origin.
    if (length <= 0) {
        SortAndDedupe(hits);
        return;
    }
    struct Callback final : b2RayCastCallback {
        const Query& q;
        std::vector<RaycastHit2D>& hits;
        float length, maxDistance;
        Callback(const Query& q_, std::vector<RaycastHit2D>& h, float l, float m)
            : q(q_), hits(h), length(l), maxDistance(m) {}
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            // -1 tells Box2D to ignore this fixture and carry on with the ray unclipped.
            if (!q.Passes(f)) return -1.0f;
            // Box2D gives the fraction of the ray actually cast: 0.25 of a length of 20 is
            // distance 5.
            hits.push_back(
                MakeHit(ColliderOf(f), FromB2(point), FromB2(normal), fraction * length, maxDistance));
            // 1 leaves the ray at full length so that farther hits are reported too. Returning the
            // fraction would clip it and lose them; the order is settled afterwards by sorting.
            return 1.0f;
        }
    } cb(q, hits, length, distance);
    q.world.box2d().RayCast(&cb, ToB2(origin), ToB2(origin + dir * length));
    SortAndDedupe(hits);
}

// Sweeps a circle along a direction in three stages: collect fixtures whose boxes meet the swept
// area, report those overlapped at the start, then shape-cast against each remaining child.
void CastCircle(const Query& q, Vector2 origin, float radius, Vector2 direction, float distance,
                std::vector<RaycastHit2D>& hits) {
    if (!PhysicsGuard::Extent(nullptr, "Physics2D circle cast: origin", origin) ||
        !PhysicsGuard::Extent(nullptr, "Physics2D circle cast: radius", radius) ||
        !PhysicsGuard::Finite(nullptr, "Physics2D circle cast: direction", direction))
        return;
    const Vector2 dir = direction.Normalized();
    if (dir == Vector2{} || !(distance >= 0) || !(radius > 0)) return;
    const float length = std::isfinite(distance) ? distance : kUnboundedLength;
    // The circle stays centred on its own local origin; `start` places it in the world, for the
    // overlap test and the sweep alike.
    b2CircleShape circle;
    circle.m_radius = radius;
    const b2Transform start(ToB2(origin), b2Rot(0.0f));
    struct Callback final : b2QueryCallback {
        // Box2D reports a fixture once for each child whose box matches, so a chain can be listed
        // repeatedly. SortAndDedupe still leaves one hit per collider.
        std::vector<b2Fixture*> found;
        const Query& q;
        explicit Callback(const Query& q_) : q(q_) {}
        bool ReportFixture(b2Fixture* f) override {
            if (q.Passes(f)) found.push_back(f);
            return true;
        }
    } cb(q);
    const Vector2 end = origin + dir * length;
    b2AABB sweep;
    // Covers the circle at both ends of its path. From (0, 0) along +x for 10 with radius 0.5 the
    // box runs from (-0.5, -0.5) to (10.5, 0.5).
    sweep.lowerBound = b2Vec2(std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius);
    sweep.upperBound = b2Vec2(std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius);
    q.world.box2d().QueryAABB(&cb, sweep);
    for (b2Fixture* f : cb.found) {
        Collider2D* c = ColliderOf(f);
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            // A child touched at the start is never swept: it is either a hit at distance 0 or,
            // with queriesStartInColliders off, left out.
            if (b2TestOverlap(&circle, 0, f->GetShape(), child, start, xf)) {
                if (q.world.queriesStartInColliders) hits.push_back(MakeHit(c, origin, -dir, 0.0f, distance));
                continue;
            }
            // Sweep only as far as this shape reaches: the cast's precision follows its length.
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, xf, child);
            const Vector2 lo = FromB2(box.lowerBound), hi = FromB2(box.upperBound);
            float reach = 0;
            // `reach` is how far ahead the farthest box corner lies. If that is 4 and the radius
            // 0.5, an unbounded cast sweeps 4 + 0.5 + 1 = 5.5 instead of 1000000. Starting at 0
            // keeps it from going negative for shapes behind the origin.
            for (Vector2 corner : {lo, hi, Vector2{lo.x, hi.y}, Vector2{hi.x, lo.y}})
                reach = std::max(reach, Vector2::Dot(corner - origin, dir));
            const float sweepLength = std::min(length, reach + radius + 1.0f);
            // Happens for a zero distance, where the overlap test above has already given the
            // whole answer.
            if (sweepLength <= 0) continue;
            b2ShapeCastInput input;
            // The fixture is proxy A and stands still; the circle is proxy B and carries the whole
            // translation.
            input.proxyA.Set(f->GetShape(), child);
            input.proxyB.Set(&circle, 0);
            input.transformA = xf;
            input.transformB = start;
            input.translationB = ToB2(dir * sweepLength);
            b2ShapeCastOutput output;
            if (!b2ShapeCast(&output, &input)) continue;
            // lambda is a share of sweepLength, not of the full length: 0.5 of a 5.5 sweep is
            // distance 2.75. The fraction is still taken from the requested distance.
            RaycastHit2D h = MakeHit(c, FromB2(output.point), FromB2(output.normal),
                                     output.lambda * sweepLength, distance);
            // The circle's centre at the moment of contact, while `point` is where the surfaces
            // meet.
            h.centroid = origin + dir * h.distance;
            hits.push_back(h);
        }
    }
    SortAndDedupe(hits);
}

// Adds each matching collider once to `out`, which must start empty because it also serves as the
// list of those already found.
void OverlapCircleInto(const Query& q, Vector2 point, float radius, std::vector<Collider2D*>& out) {
    if (!PhysicsGuard::Extent(nullptr, "Physics2D overlap: centre", point) ||
        !PhysicsGuard::Extent(nullptr, "Physics2D overlap: radius", radius))
        return;
    // Zero is allowed here, unlike in CastCircle, and tests a single point.
    if (!(radius >= 0)) return;
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p = ToB2(point);
    struct Callback final : b2QueryCallback {
        const Query& q;
        b2CircleShape& circle;
        std::vector<Collider2D*>& out;
        Callback(const Query& q_, b2CircleShape& c, std::vector<Collider2D*>& o) : q(q_), circle(c), out(o) {}
        bool ReportFixture(b2Fixture* f) override {
            if (!q.Passes(f)) return true;
            Collider2D* c = ColliderOf(f);
            // Checked before the shape tests, so further fixtures of a collider already found cost
            // only this search.
            if (std::find(out.begin(), out.end(), c) != out.end()) return true;
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
                if (b2TestOverlap(&circle, 0, f->GetShape(), child, b2Transform(b2Vec2_zero, b2Rot(0.0f)),
                                  f->GetBody()->GetTransform())) {
                    out.push_back(c);
                    break;
                }
            return true;
        }
    } cb(q, circle, out);
    b2AABB box;
    box.lowerBound = ToB2(point) - b2Vec2(radius, radius);
    box.upperBound = ToB2(point) + b2Vec2(radius, radius);
    q.world.box2d().QueryAABB(&cb, box);
    // Box2D reports in the order of its internal tree, which shifts as things move. Sorting by id
    // gives a stable order and makes the front element the lowest id.
    std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->id() < b->id(); });
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask layerMask,
                                QueryTriggers triggers) {
    auto& hits = HitScratch();
    // The temporary Query lives until the end of this statement, which covers its use by reference
    // in the callbacks.
    CastRay(MakeQuery(layerMask, triggers), origin, direction, distance, hits);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

int Physics2D::Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter,
                       std::span<RaycastHit2D> results, float distance) {
    auto& hits = HitScratch();
    CastRay(MakeQuery(filter.effectiveMask(), filter.triggers), origin, direction, distance, hits);
    // Returns what was written, not what was found: five hits into a span of three give the
    // nearest three and the value 3. Elements past the count keep their old contents.
    const size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                LayerMask layerMask, QueryTriggers triggers) {
    // A fresh vector rather than the scratch list, since the caller keeps it.
    std::vector<RaycastHit2D> hits;
    CastRay(MakeQuery(layerMask, triggers), origin, direction, distance, hits);
    return hits;
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   LayerMask layerMask, QueryTriggers triggers) {
    auto& hits = HitScratch();
    CastCircle(MakeQuery(layerMask, triggers), origin, radius, direction, distance, hits);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance, LayerMask layerMask,
                                                   QueryTriggers triggers) {
    std::vector<RaycastHit2D> hits;
    CastCircle(MakeQuery(layerMask, triggers), origin, radius, direction, distance, hits);
    return hits;
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, LayerMask layerMask,
                                     QueryTriggers triggers) {
    auto& found = ColliderScratch();
    OverlapCircleInto(MakeQuery(layerMask, triggers), point, radius, found);
    // The front is the lowest id, not the collider nearest to the centre.
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, LayerMask layerMask,
                                                     QueryTriggers triggers) {
    std::vector<Collider2D*> found;
    OverlapCircleInto(MakeQuery(layerMask, triggers), point, radius, found);
    return found;
}

int Physics2D::OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                             std::span<Collider2D*> results) {
    auto& found = ColliderScratch();
    OverlapCircleInto(MakeQuery(filter.effectiveMask(), filter.triggers), point, radius, found);
    const size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask layerMask, QueryTriggers triggers) {
    // Needs no list: it keeps the lowest id seen so far, which also makes repeated fixtures of one
    // collider harmless.
    Collider2D* best = nullptr;
    ForEachContaining(MakeQuery(layerMask, triggers), point, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (!best || c->id() < best->id()) best = c;
    });
    return best;
}

Vector2 Physics2D::gravity() {
    // Current() creates the runtime's world on first use, so even reading a setting can bring one
    // into being.
    return PhysicsWorld::Current().gravity();
}
void Physics2D::SetGravity(Vector2 g) {
    PhysicsWorld::Current().SetGravity(g);
}
bool Physics2D::queriesHitTriggers() {
    return PhysicsWorld::Current().queriesHitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool value) {
    PhysicsWorld::Current().queriesHitTriggers = value;
}
bool Physics2D::queriesStartInColliders() {
    return PhysicsWorld::Current().queriesStartInColliders;
}
void Physics2D::SetQueriesStartInColliders(bool value) {
    PhysicsWorld::Current().queriesStartInColliders = value;
}
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Changes this world's matrix only; the defaults in PhysicsLayers stay as they are.
    PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    return PhysicsWorld::Current().GetIgnoreLayerCollision(a, b);
}
void Physics2D::SyncTransforms() {
    PhysicsWorld::Current().SyncTransforms();
}

}  // namespace vk
