/*
 * Turns an outline into convex pieces in stages that rely on each other: drop redundant corners,
 * force counter-clockwise winding, refuse crossing edges, cut off triangles, then glue neighbours
 * back together. Between cutting and gluing, pieces are lists of indices into the cleaned corners,
 * so a shared edge is found by equal integers instead of by comparing floats. Coordinates are
 * copied out last, which leaves `pieces` empty on every failure.
 */
#include "platform/physics/ConvexDecomposition.h"

#include <cmath>

namespace vk {
namespace {

constexpr float kEpsilon = 1e-6f;

// Twice the signed area of triangle o, a, b; positive when they run counter-clockwise. For (0,0),
// (1,0), (0,1) it is 1, and with a and b swapped it is -1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Corner count after dropping repeated corners and corners on a straight line.
std::vector<Vector2> Clean(std::span<const Vector2> in) {
    std::vector<Vector2> pts;
    for (Vector2 p : in)
        if (pts.empty() || (p - pts.back()).SqrMagnitude() > kEpsilon * kEpsilon) pts.push_back(p);
    while (pts.size() > 1 && (pts.front() - pts.back()).SqrMagnitude() <= kEpsilon * kEpsilon) pts.pop_back();
    bool removed = true;
    // Dropping a corner can flatten its neighbours, and the erase moves the next corner into slot
    // i, which ++i then skips. Passes therefore repeat until one removes nothing.
    while (removed && pts.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            Vector2 prev = pts[(i + pts.size() - 1) % pts.size()], next = pts[(i + 1) % pts.size()];
            float len = (next - prev).Magnitude() * (pts[i] - prev).Magnitude();
            // The cross product grows with the edge lengths, so the tolerance does too once their
            // product exceeds 1.
            if (std::fabs(Cross(prev, pts[i], next)) <= kEpsilon * (len > 1 ? len : 1)) {
                pts.erase(pts.begin() + static_cast<long>(i));
                removed = true;
            }
        }
    }
    return pts;
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // A proper crossing: each segment has its ends strictly on opposite sides of the other. The
    // tests after it catch an end that merely touches the other segment.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](Vector2 p, Vector2 q, Vector2 r) {  // r on pq, given collinear
        return r.x <= std::fmax(p.x, q.x) + kEpsilon && r.x >= std::fmin(p.x, q.x) - kEpsilon &&
               r.y <= std::fmax(p.y, q.y) + kEpsilon && r.y >= std::fmin(p.y, q.y) - kEpsilon;
    };
    if (std::fabs(d1) <= kEpsilon && onSegment(c, d, a)) return true;
    if (std::fabs(d2) <= kEpsilon && onSegment(c, d, b)) return true;
    if (std::fabs(d3) <= kEpsilon && onSegment(a, b, c)) return true;
    if (std::fabs(d4) <= kEpsilon && onSegment(a, b, d)) return true;
    return false;
}

bool IsSimple(const std::vector<Vector2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            // With three corners every pair of edges is adjacent, so a triangle always passes.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    return true;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Expects a, b, c counter-clockwise. Points on the border count as inside, so a corner lying
    // on the cut also blocks an ear.
    return Cross(a, b, p) >= -kEpsilon && Cross(b, c, p) >= -kEpsilon && Cross(c, a, p) >= -kEpsilon;
}

bool IsConvex(const std::vector<int>& poly, const std::vector<Vector2>& p) {
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(p[static_cast<size_t>(poly[i])], p[static_cast<size_t>(poly[(i + 1) % n])],
                  p[static_cast<size_t>(poly[(i + 2) % n])]) < -kEpsilon)
            return false;
    return true;
}

// Joins two pieces sharing an edge into `out`, if they share one.
bool Join(const std::vector<int>& a, const std::vector<int>& b, std::vector<int>& out) {
    // Both pieces wind counter-clockwise, so the shared edge runs u to v in one and v to u in the
    // other. {0,1,2} and {0,2,3} share 2-0: u is 2, v is 0, and the result is 0,1,2 followed by 3.
    for (size_t i = 0; i < a.size(); ++i) {
        int u = a[i], v = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
            out.clear();
            for (size_t k = 0; k < a.size(); ++k) out.push_back(a[(i + 1 + k) % a.size()]);  // v ... u
            for (size_t k = 2; k < b.size(); ++k) out.push_back(b[(j + k) % b.size()]);  // after u, before v
            return true;
        }
    }
    return false;
}

}  // namespace

bool DecomposeConvex(std::span<const Vector2> outline, int maxVertices,
                     std::vector<std::vector<Vector2>>& pieces) {
    pieces.clear();
    if (maxVertices < 3) return false;
    std::vector<Vector2> p = Clean(outline);
    if (p.size() < 3) return false;
    float area2 = 0;
    for (size_t i = 0; i < p.size(); ++i)
        area2 += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    if (std::fabs(area2) <= kEpsilon) return false;
    // The ear and convexity tests read a positive cross product as a left turn, so a clockwise
    // outline is reversed first.
    if (area2 < 0) std::vector<Vector2>(p.rbegin(), p.rend()).swap(p);
    if (!IsSimple(p)) return false;

    // Ear clipping.
    std::vector<std::vector<int>> polys;
    std::vector<int> ring(p.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    // Each cut removes one corner, so n corners end as n - 2 triangles, the last being the ring
    // that remains.
    while (ring.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            int ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i],
                ic = ring[(i + 1) % ring.size()];
            Vector2 a = p[static_cast<size_t>(ia)], b = p[static_cast<size_t>(ib)],
                    c = p[static_cast<size_t>(ic)];
            // Flat corners are skipped as well, since they would give a triangle without area.
            if (Cross(a, b, c) <= kEpsilon) continue;  // reflex corner
            bool empty = true;
            for (int k : ring)
                if (k != ia && k != ib && k != ic && InTriangle(p[static_cast<size_t>(k)], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            polys.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) return false;
    }
    polys.push_back(ring);

    // Merge neighbours while the result stays convex.
    std::vector<int> joined;
    // A merge changes the list being scanned, so the search restarts after each one. Every merge
    // leaves one piece fewer, which guarantees an end.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < polys.size() && !merged; ++i)
            for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
                // The two shared corners are counted in both pieces: two triangles give 3 + 3 - 2
                // = 4 corners, too many when maxVertices is 3.
                if (polys[i].size() + polys[j].size() - 2 > static_cast<size_t>(maxVertices)) continue;
                if (!Join(polys[i], polys[j], joined) || !IsConvex(joined, p)) continue;
                polys[i] = joined;
                polys.erase(polys.begin() + static_cast<long>(j));
                merged = true;
            }
    }

    for (auto& poly : polys) {
        std::vector<Vector2> piece;
        for (int k : poly) piece.push_back(p[static_cast<size_t>(k)]);
        pieces.push_back(std::move(piece));
    }
    return true;
}

}  // namespace vk
