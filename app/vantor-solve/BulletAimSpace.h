#pragma once
// Bullet aims: directions round the arm's pivot in steps of the fine angle. The coarse circle
// goes in interleaved rounds (every 4th sample, then the ones between), each round trying the
// directions that point straight at an enemy first.
#include "app/vantor-solve/AimSpace.h"
#include "app/vantor-solve/LevelSearch.h"

namespace vk::solve {

class BulletAimSpace : public AimSpace {
public:
    BulletAimSpace(const LevelFacts& facts, const SearchOptions& options);

    std::vector<std::vector<Aim>> CoarseRounds(const std::vector<Vector2>& targets) const override;
    std::vector<Aim> Around(Aim seed) const override;
    bool Near(Aim a, Aim b) const override;
    Shot MakeShot(double time, Aim aim) const override;

private:
    const LevelFacts& facts_;
    double fineStepDeg_;
    int rounds_;
    int circle_;      // fine steps round the circle
    int coarse_;      // fine steps between coarse samples
    int halfWindow_;  // fine steps refined on each side of a seed
};

}  // namespace vk::solve
