#pragma once
// What the level solver plans and what one playthrough of a level tells it.
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vk::solve {

// One shot as the player makes it: press at `time`, release 0.05 s later at `aim` (world units).
// Thrown and launched shots (grenades, missiles) will aim by a drag vector instead.
struct Shot {
    double time = 0.0;
    Vector2 aim{};
    std::optional<Vector2> drag;
    int angleIndex = -1;  // aim direction in steps of the fine angle, for reports and tie-breaking
};

enum class Outcome {
    Pending,  // no end of play yet: the level waits for another shot
    Win,
    LoseNoAmmo,
    LoseHostage,
    Rejected,  // a planned shot was not taken (input off at that moment)
    Timeout,   // the level did not settle within the time allowed
};

const char* OutcomeName(Outcome o);

struct SimResult {
    Outcome outcome = Outcome::Pending;
    int stars = 0;
    int shotsFired = 0;
    int enemiesAlive = 0;
    // How near a bullet of the last shot came to an enemy that was still alive at that moment.
    double closest = std::numeric_limits<double>::infinity();
    // Pending only: the earliest script time for the next press.
    double nextShotTime = 0.0;
    long long steps = 0;  // fixed physics steps simulated
    int ragdolls = 0;     // figures lying as ragdolls at the end (their limbs dominate the physics)
    // Where the time went (wall clock): building the runtime and level and tearing it down,
    // Box2D's own steps.
    double setupSeconds = 0.0;
    double box2dSeconds = 0.0;
};

// What a plain run of the level without shots tells the planner.
struct LevelFacts {
    int level = 0;
    int goldShots = 0;
    int allShots = 0;
    int enemies = 0;
    Vector2 aimOrigin{};     // where the aim direction starts (the arm's pivot)
    float aimRadius = 3.0f;  // aim points lie this far from the pivot
    double firstShotTime = 0.0;
    long long steps = 0;
    // The character throws (grenades, missiles): the search only aims bullets, so such a level is
    // left to its recorded run.
    bool throwLevel = false;
};

// Plays a level in the game's own runtime. One per worker thread; each Run is a fresh playthrough.
class LevelSimulator {
public:
    virtual ~LevelSimulator() = default;
    // Plays the level without shooting until it accepts the first shot.
    virtual std::optional<LevelFacts> Probe(std::string& error) = 0;
    // Plays the level from its start firing `shots` in order, until the game decides the level or
    // the last shot has come to rest.
    virtual SimResult Run(const std::vector<Shot>& shots) = 0;
};

}  // namespace vk::solve
