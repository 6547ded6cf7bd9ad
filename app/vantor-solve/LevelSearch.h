#pragma once
// The search for a level's winning shots. Shots are sampled on a coarse grid (aim directions for
// bullets, drag vectors for throws), then finely around the samples that came closest to an enemy
// (or killed one). When one shot cannot win, the best non-losing shots become prefixes for a
// second shot, then a third.
//
// The search runs in stages (one batch of simulations each, in a fixed order); a stage ends at its
// first win, since every win with the same number of shots earns the same stars. The answer
// depends only on the results in that order, never on thread count or timing. The time budget is
// looked at between stages only, and a search it cut short says so.
#include <functional>
#include <string>
#include <vector>

#include "app/vantor-solve/SolverTypes.h"
#include "app/vantor-solve/WorkerPool.h"
#include "core/GameMode.h"

namespace vk::solve {

struct SearchOptions {
    double coarseStepDeg = 1.0;  // a whole multiple of fineStepDeg
    double fineStepDeg = 0.05;
    int coarseRounds = 4;           // the coarse circle in this many interleaved rounds
    double fineHalfWidthDeg = 0.5;  // refined window on each side of a promising sample
    int fineSeeds = 8;              // promising samples refined per prefix
    double promiseDistance = 1.5;   // world units: a bullet passing this near an enemy is promising
    int maxShots = 3;
    int prefixesPerDepth = 4;    // shot sequences carried on to the next shot
    double budgetSeconds = 0.0;  // per level; 0 = none
    // Throws: the drag's direction and length, coarse and fine.
    double throwCoarseStepDeg = 5.0;  // a whole multiple of throwFineStepDeg
    double throwFineStepDeg = 0.5;
    double throwCoarseStrength = 0.5;  // a whole multiple of throwFineStrength
    double throwFineStrength = 0.1;
    double throwFineHalfWidthDeg = 2.5;
    double throwFineHalfStrength = 0.3;
    int throwFineSeeds = 4;
    int throwRoundSize = 120;  // coarse throws not aimed at an enemy go in rounds of this many
};

struct LevelSolution {
    int level = 0;
    bool solved = false;
    bool budgetExhausted = false;
    // Shots of the answer. With shots to spare for three stars, the search goes on from the first
    // shot that makes progress, so a level may be won in more shots than it could be, never with
    // fewer stars.
    int fewestShots = 0;
    int stars = 0;
    bool threeStars = false;
    int goldShots = 0;
    int allShots = 0;
    std::vector<Shot> shots;  // the winning sequence
    double seconds = 0.0;
    long long steps = 0;
    long long simulations = 0;
    double stepsPerSecondPerThread = 0.0;
    std::string error;
    GameMode mode = GameMode::Standard;
};

// stage: a short label ("1 shot, coarse"); done/total: simulations of that stage.
using SearchProgress = std::function<void(const std::string& stage, size_t done, size_t total)>;

// `facts` come from a probe of the level (LevelSimulator::Probe).
LevelSolution SearchLevel(const LevelFacts& facts, WorkerPool& pool, const SearchOptions& options,
                          const SearchProgress& progress = {});

// The aim point of direction `index` (degrees = index × fine step) for a level.
Vector2 AimPoint(const LevelFacts& facts, int index, double fineStepDeg);

}  // namespace vk::solve
