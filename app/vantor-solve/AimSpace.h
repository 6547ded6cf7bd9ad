#pragma once
// The shots a search may try after a prefix, as a grid it walks coarse then fine. Bullets aim by
// direction (BulletAimSpace), throws by drag vector (ThrowAimSpace). Every list comes out in a
// fixed order that depends only on the level, so the search stays deterministic.
#include <vector>

#include "app/vantor-solve/SolverTypes.h"

namespace vk::solve {

// A grid point: the direction in fine angle steps and, for throws, the drag length in fine
// strength steps.
struct Aim {
    int angle = 0;
    int strength = -1;
    bool operator==(const Aim&) const = default;
    auto operator<=>(const Aim&) const = default;
};

// Steps between two indices round a circle of `n`.
inline int CircularDistance(int a, int b, int n) {
    const int d = (a - b) % n;
    const int m = d < 0 ? -d : d;
    return m < n - m ? m : n - m;
}

class AimSpace {
public:
    virtual ~AimSpace() = default;
    // The coarse grid in rounds, each in the order its samples are tried: the ones aimed at
    // `targets` (the enemies still standing) first.
    virtual std::vector<std::vector<Aim>> CoarseRounds(const std::vector<Vector2>& targets) const = 0;
    // The fine grid points around `seed` that are not on the coarse grid, nearest first.
    virtual std::vector<Aim> Around(Aim seed) const = 0;
    // Two aims this close are one way of playing: a prefix is carried on once.
    virtual bool Near(Aim a, Aim b) const = 0;
    virtual Shot MakeShot(double time, Aim aim) const = 0;
    static Aim AimOf(const Shot& s) { return {s.angleIndex, s.strengthIndex}; }
};

}  // namespace vk::solve
