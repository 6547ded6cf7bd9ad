/*
 * Works in whole fine steps round a circle, so aims compare exactly as integers and become an
 * angle only for scoring and for the shot's aim point. The constructor turns the angle settings
 * into step counts that the other methods share. CoarseRounds lists the multiples of the coarse
 * step, Around fills in the indices between them near a seed, and MakeShot turns a chosen index
 * into a shot.
 */
#include "app/vantor-solve/BulletAimSpace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vk::solve {

namespace {

// How far a straight line from `origin` at `degrees` passes from the nearest target ahead of it.
double StraightMiss(Vector2 origin, double degrees, const std::vector<Vector2>& targets) {
    const double rad = degrees * std::numbers::pi / 180.0;
    const double ux = std::cos(rad), uy = std::sin(rad);
    double best = std::numeric_limits<double>::infinity();
    for (Vector2 t : targets) {
        const double dx = t.x - origin.x, dy = t.y - origin.y;
        // A target behind the origin can lie on the same line, so without this it would score as a
        // perfect aim.
        if (dx * ux + dy * uy <= 0) continue;
        best = std::min(best, std::abs(dx * uy - dy * ux));
    }
    return best;
}

}  // namespace

// Keeps a reference to `facts`, which must outlive this object.
BulletAimSpace::BulletAimSpace(const LevelFacts& facts, const SearchOptions& o)
    : facts_(facts),
      fineStepDeg_(o.fineStepDeg),
      rounds_(std::max(1, o.coarseRounds)),
      circle_(static_cast<int>(std::lround(360.0 / o.fineStepDeg))),
      coarse_(std::max(1, static_cast<int>(std::lround(o.coarseStepDeg / o.fineStepDeg)))),
      halfWindow_(static_cast<int>(std::lround(o.fineHalfWidthDeg / o.fineStepDeg))) {}

std::vector<std::vector<Aim>> BulletAimSpace::CoarseRounds(const std::vector<Vector2>& targets) const {
    std::vector<std::vector<Aim>> rounds;
    for (int round = 0; round < rounds_; ++round) {
        std::vector<std::pair<double, int>> keyed;
        // With coarse_ 4 and two rounds, round 0 takes 0, 8, 16 and round 1 takes 4, 12, 20.
        for (int i = round * coarse_; i < circle_; i += coarse_ * rounds_)
            keyed.push_back({StraightMiss(facts_.aimOrigin, i * fineStepDeg_, targets), i});
        // Equal misses, including infinity when no target is ahead, fall back to the lower index.
        std::sort(keyed.begin(), keyed.end());
        std::vector<Aim> aims;
        for (const auto& [miss, i] : keyed) aims.push_back({i});
        rounds.push_back(std::move(aims));
    }
    return rounds;
}

std::vector<Aim> BulletAimSpace::Around(Aim seed) const {
    std::vector<Aim> out;
    for (int d = 1; d <= halfWindow_; ++d)
        for (int k : {seed.angle - d, seed.angle + d}) {
            // The second modulo lifts negatives: -2 on a circle of 720 becomes 718.
            const int i = ((k % circle_) + circle_) % circle_;
            if (i % coarse_ != 0) out.push_back({i});
        }
    return out;
}

bool BulletAimSpace::Near(Aim a, Aim b) const {
    // Within this distance the two refinement windows touch or overlap.
    return CircularDistance(a.angle, b.angle, circle_) <= 2 * halfWindow_;
}

Shot BulletAimSpace::MakeShot(double time, Aim aim) const {
    Shot s;
    s.time = time;
    s.angleIndex = ((aim.angle % circle_) + circle_) % circle_;
    s.aim = AimPoint(facts_, s.angleIndex, fineStepDeg_);
    return s;
}

}  // namespace vk::solve
