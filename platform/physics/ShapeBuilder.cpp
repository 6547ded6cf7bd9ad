#include "platform/physics/ShapeBuilder.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/physics/PhysicsGuard.h"

namespace vk {
namespace {
// Box2D merges corners closer than this and needs a real area to compute a centroid.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;

// The angle of the x axis (a, b). Most animated pieces only slide in their body's frame, so the
// same axis comes back step after step: the last few answers are kept (the same bits, the same
// angle), sparing an arc tangent each time.
float AxisAngle(float a, float b) {
    struct Entry {
        std::uint32_t a, b;
        float angle;
    };
    thread_local Entry recent[4] = {};
    thread_local int next = 0;
    const std::uint32_t ka = std::bit_cast<std::uint32_t>(a), kb = std::bit_cast<std::uint32_t>(b);
    for (const Entry& e : recent)
        if (e.a == ka && e.b == kb && (ka | kb) != 0) return e.angle;
    const float angle = std::atan2(b, a);
    recent[next] = {ka, kb, angle};
    next = (next + 1) % 4;
    return angle;
}
}  // namespace

ShapeBuilder::ShapeBuilder(const Affine2& localToBody, std::vector<BuiltShape>& out, const Component* owner,
                           bool reshaping)
    : m_(localToBody),
      scaleX_(std::sqrt(localToBody.a * localToBody.a + localToBody.b * localToBody.b)),
      scaleY_(std::sqrt(localToBody.c * localToBody.c + localToBody.d * localToBody.d)),
      out_(out),
      owner_(owner),
      reshaping_(reshaping) {}

void ShapeBuilder::AddCircle(Vector2 localCenter, float radius) {
    const Vector2 p = m_.Apply(localCenter);
    if (!PhysicsGuard::Extent(owner_, "circle radius", radius) ||
        !PhysicsGuard::Extent(owner_, "circle centre", p))
        return;
    if (!(radius > kWeldDistance)) return;
    b2CircleShape c;
    c.m_p.Set(p.x, p.y);
    c.m_radius = radius;
    out_.emplace_back(c);
}

bool ShapeBuilder::AddPolygon(const Vector2* localPoints, int count, float extraRadius) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    if (!PhysicsGuard::Extent(owner_, "rounding", extraRadius)) return false;
    b2Vec2 pts[b2_maxPolygonVertices];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Vector2 p = m_.Apply(localPoints[i]);
        if (!PhysicsGuard::Extent(owner_, "corner", p)) return false;
        b2Vec2 v(p.x, p.y);
        bool unique = true;
        for (int j = 0; j < n; ++j)
            if (b2DistanceSquared(v, pts[j]) < kWeldDistance * kWeldDistance) unique = false;
        if (unique) pts[n++] = v;
    }
    if (n < 3) return false;
    float area2 = 0;
    for (int i = 0; i < n; ++i) area2 += b2Cross(pts[i], pts[(i + 1) % n]);
    if (std::fabs(area2) * 0.5f < kMinArea) return false;
    // Built in place: animated colliders make one every step.
    auto& poly = std::get<b2PolygonShape>(out_.emplace_back(std::in_place_type<b2PolygonShape>));
    poly.Set(pts, n);
    poly.m_radius = b2_polygonRadius + (extraRadius > 0 ? extraRadius : 0.0f);
    return true;
}

bool ShapeBuilder::AddBox(Vector2 localCenter, Vector2 half, float extraRadius) {
    const float hx = std::fabs(half.x) * scaleX_, hy = std::fabs(half.y) * scaleY_;
    const Vector2 c = m_.Apply(localCenter);
    // Right angles kept (rotation and axis scales, no shear); far from the sizes the polygon path
    // would weld or drop; every corner well inside the guarded extent.
    const bool square = std::fabs(m_.a * m_.c + m_.b * m_.d) <= 1e-6f * scaleX_ * scaleY_;
    const bool sizable = std::fmin(hx, hy) > 4 * kWeldDistance && 4 * hx * hy > 4 * kMinArea;
    const float reach = std::fmax(std::fabs(c.x), std::fabs(c.y)) + hx + hy;
    if (reshaping_ && square && sizable && reach < 0.5f * PhysicsGuard::kMaxExtent &&
        PhysicsGuard::Extent(owner_, "rounding", extraRadius)) {
        auto& poly = std::get<b2PolygonShape>(out_.emplace_back(std::in_place_type<b2PolygonShape>));
        poly.SetAsBox(hx, hy, b2Vec2(c.x, c.y), AxisAngle(m_.a, m_.b));
        poly.m_radius = b2_polygonRadius + (extraRadius > 0 ? extraRadius : 0.0f);
        return true;
    }
    const Vector2 o = localCenter;
    const Vector2 corners[4] = {o + Vector2{-half.x, -half.y}, o + Vector2{half.x, -half.y},
                                o + Vector2{half.x, half.y}, o + Vector2{-half.x, half.y}};
    return AddPolygon(corners, 4, extraRadius);
}

bool ShapeBuilder::AddEdge(Vector2 localA, Vector2 localB, float extraRadius) {
    Vector2 a = m_.Apply(localA), b = m_.Apply(localB);
    if (!PhysicsGuard::Extent(owner_, "edge end", a) || !PhysicsGuard::Extent(owner_, "edge end", b) ||
        !PhysicsGuard::Extent(owner_, "rounding", extraRadius))
        return false;
    if ((a - b).SqrMagnitude() < b2_linearSlop * b2_linearSlop) return false;
    b2EdgeShape e;
    e.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
    e.m_radius = b2_polygonRadius + (extraRadius > 0 ? extraRadius : 0.0f);
    out_.emplace_back(e);
    return true;
}

}  // namespace vk
