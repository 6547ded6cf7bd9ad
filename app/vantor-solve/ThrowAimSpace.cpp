/*
 * Lays a grid over the possible throws and picks the ones to simulate. An Aim holds angle and
 * strength as whole numbers of fine steps, so neighbours are found by counting. CoarseRounds
 * covers the whole circle in wide steps, nearest estimated miss first; Around fills in the fine
 * steps near a seed; MakeShot turns an aim into press and release points.
 */
#include "app/vantor-solve/ThrowAimSpace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vk::solve {

namespace {

// Rounding absorbs division error, and the minimum of 1 keeps results usable as loop steps and
// divisors.
int Steps(double span, double step) {
    return std::max(1, static_cast<int>(std::lround(span / step)));
}

}  // namespace

// The default options and an inputSize of 8 give 720 angles, coarse steps of 10 and 5, and
// strengths up to 80. maxStrength_ rounds down so that no drag exceeds inputSize; the 1e-6 saves a
// quotient just under a whole number.
ThrowAimSpace::ThrowAimSpace(const ThrowFacts& thrower, const SearchOptions& o)
    : thrower_(thrower),
      options_(o),
      circle_(Steps(360.0, o.throwFineStepDeg)),
      coarseAngle_(Steps(o.throwCoarseStepDeg, o.throwFineStepDeg)),
      coarseStrength_(Steps(o.throwCoarseStrength, o.throwFineStrength)),
      maxStrength_(static_cast<int>(std::floor(thrower.inputSize / o.throwFineStrength + 1e-6))),
      halfAngle_(static_cast<int>(std::lround(o.throwFineHalfWidthDeg / o.throwFineStepDeg))),
      halfStrength_(static_cast<int>(std::lround(o.throwFineHalfStrength / o.throwFineStrength))) {}

Vector2 ThrowAimSpace::Drag(Aim aim) const {
    const double rad = aim.angle * options_.throwFineStepDeg * std::numbers::pi / 180.0;
    const double length = aim.strength * options_.throwFineStrength;
    return {static_cast<float>(length * std::cos(rad)), static_cast<float>(length * std::sin(rad))};
}

// The nearest distance to a target at points 0.02 s apart along the free flight, for at most 4 s.
// No targets gives infinity, which CoarseRounds takes as not aimed.
double ThrowAimSpace::ArcMiss(Aim aim, const std::vector<Vector2>& targets) const {
    if (targets.empty()) return std::numeric_limits<double>::infinity();
    double lowest = targets.front().y;
    for (Vector2 t : targets) lowest = std::min(lowest, static_cast<double>(t.y));
    const Vector2 drag = Drag(aim);
    const double vx = drag.x * thrower_.speedPerDrag, vy = drag.y * thrower_.speedPerDrag;
    const double g = thrower_.gravity;
    double best = std::numeric_limits<double>::infinity();
    constexpr double kStep = 0.02, kFlight = 4.0;
    for (double t = 0; t <= kFlight; t += kStep) {
        const double x = thrower_.origin.x + vx * t, y = thrower_.origin.y + vy * t + 0.5 * g * t * t;
        for (Vector2 p : targets) best = std::min(best, std::hypot(x - p.x, y - p.y));
        // Falling well below every enemy: the rest of the arc cannot come back up.
        if (y < lowest - 2.0 && vy + g * t < 0) break;
    }
    return best;
}

std::vector<std::vector<Aim>> ThrowAimSpace::CoarseRounds(const std::vector<Vector2>& targets) const {
    std::vector<std::pair<double, Aim>> keyed;
    for (int a = 0; a < circle_; a += coarseAngle_)
        for (int s = coarseStrength_; s <= maxStrength_; s += coarseStrength_)
            keyed.push_back({ArcMiss({a, s}, targets), Aim{a, s}});
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::vector<Aim>> rounds(1);
    for (const auto& [miss, aim] : keyed) {
        const bool aimed = miss <= options_.promiseDistance;
        // The aimed throws make the first round; the rest follow in rounds of a fixed size.
        if (!aimed &&
            (rounds.size() == 1 || static_cast<int>(rounds.back().size()) >= options_.throwRoundSize))
            rounds.emplace_back();
        rounds.back().push_back(aim);
    }
    // Without targets no throw is aimed, so the first round stays empty and goes. The defaults
    // then leave 72 x 16 = 1152 aims: nine rounds of 120 and one of 72.
    if (rounds.front().empty()) rounds.erase(rounds.begin());
    return rounds;
}

std::vector<Aim> ThrowAimSpace::Around(Aim seed) const {
    std::vector<std::pair<double, Aim>> keyed;
    for (int da = -halfAngle_; da <= halfAngle_; ++da)
        for (int ds = -halfStrength_; ds <= halfStrength_; ++ds) {
            // Adding circle_ handles a negative remainder: angle 2 with da -5 gives -3, then 717
            // of 720.
            const int a = ((seed.angle + da) % circle_ + circle_) % circle_;
            const int s = seed.strength + ds;
            if (s < 1 || s > maxStrength_) continue;
            // CoarseRounds already hands out the points of the coarse grid.
            if (a % coarseAngle_ == 0 && s % coarseStrength_ == 0) continue;
            // Each axis is scaled to its half width, so by default 5 angle steps count as far as 3
            // strength steps; a half width of 0 must not divide.
            const double fa = halfAngle_ ? static_cast<double>(da) / halfAngle_ : 0.0;
            const double fs = halfStrength_ ? static_cast<double>(ds) / halfStrength_ : 0.0;
            keyed.push_back({fa * fa + fs * fs, Aim{a, s}});
        }
    std::sort(keyed.begin(), keyed.end());
    std::vector<Aim> out;
    for (const auto& [d, aim] : keyed) out.push_back(aim);
    return out;
}

// True when the windows Around would build for a and b touch or overlap: by default, up to 10
// angle steps and 6 strength steps apart.
bool ThrowAimSpace::Near(Aim a, Aim b) const {
    return CircularDistance(a.angle, b.angle, circle_) <= 2 * halfAngle_ &&
           std::abs(a.strength - b.strength) <= 2 * halfStrength_;
}

Shot ThrowAimSpace::MakeShot(double time, Aim aim) const {
    Shot s;
    s.time = time;
    s.angleIndex = ((aim.angle % circle_) + circle_) % circle_;
    s.strengthIndex = aim.strength;
    s.drag = Drag(aim);
    s.press = thrower_.press;
    // The finger travels the drag undone by the thrower's scaling.
    const float k = thrower_.inputModifier > 0 ? 1.0f / thrower_.inputModifier : 1.0f;
    s.aim = thrower_.press + *s.drag * k;
    return s;
}

}  // namespace vk::solve
