#pragma once
// Throw aims: drag vectors, a direction in steps of the fine throw angle and a length in steps of
// the fine strength, up to the thrower's cap. The coarse grid is tried in the order of how near
// the throw's arc, as the game previews it, passes an enemy: first the throws aimed at one, then
// the rest in rounds. Walls and bounces are the simulation's business, not the ordering's.
#include "app/vantor-solve/AimSpace.h"
#include "app/vantor-solve/LevelSearch.h"

namespace vk::solve {

class ThrowAimSpace : public AimSpace {
public:
    ThrowAimSpace(const ThrowFacts& thrower, const SearchOptions& options);

    std::vector<std::vector<Aim>> CoarseRounds(const std::vector<Vector2>& targets) const override;
    std::vector<Aim> Around(Aim seed) const override;
    bool Near(Aim a, Aim b) const override;
    Shot MakeShot(double time, Aim aim) const override;

    // The drag vector of a grid point.
    Vector2 Drag(Aim aim) const;
    // How near the unobstructed arc of a throw passes the nearest of `targets`.
    double ArcMiss(Aim aim, const std::vector<Vector2>& targets) const;

private:
    ThrowFacts thrower_;
    SearchOptions options_;
    int circle_;          // fine angle steps round the circle
    int coarseAngle_;     // fine angle steps between coarse samples
    int coarseStrength_;  // fine strength steps between coarse samples
    int maxStrength_;     // fine strength steps of the longest drag
    int halfAngle_, halfStrength_;
};

}  // namespace vk::solve
