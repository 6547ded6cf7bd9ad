#pragma once
// What the level solver plans and what one playthrough of a level tells it.
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vk::solve {

// One shot as the player makes it: press at `time`, release 0.05 s later at `aim` (world units).
// A throw (grenade, missile) presses at `press` instead and lets go at `aim`: the finger's travel
// between the two, scaled and capped by the thrower, is the drag vector `drag`.
struct Shot {
    double time = 0.0;
    Vector2 aim{};
    std::optional<Vector2> drag;
    int angleIndex = -1;  // aim direction in steps of the fine angle, for reports and tie-breaking
    std::optional<Vector2> press;
    int strengthIndex = -1;  // throws: drag length in steps of the fine strength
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
    int armour = 0;  // armour pieces still on figures: knocking one off is progress too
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
    // Where the enemies still alive stand when play stops (their hit areas), for aiming the next shot.
    std::vector<Vector2> targets;
};

// How a thrower's drag becomes a flight: the shot leaves `origin` at `speedPerDrag` × the drag
// vector and falls under `gravity` (bounces aside).
struct ThrowFacts {
    Vector2 origin{};
    float speedPerDrag = 1.0f;
    float gravity = -9.81f;
    float inputModifier = 2.0f;  // finger travel × this = drag vector
    float inputSize = 8.0f;      // the longest drag vector
    Vector2 press{};             // where scripted throws press
};

// What a plain run of the level without shots tells the planner.
struct LevelFacts {
    int level = 0;
    int goldShots = 0;
    int allShots = 0;
    int enemies = 0;
    int armour = 0;
    Vector2 aimOrigin{};     // where the aim direction starts (the arm's pivot)
    float aimRadius = 3.0f;  // aim points lie this far from the pivot
    double firstShotTime = 0.0;
    long long steps = 0;
    std::vector<Vector2> targets;  // the enemies' hit areas when the first shot may come
    // The character throws (grenades, missiles): shots are drag vectors, not aim directions.
    std::optional<ThrowFacts> thrower;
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
