#pragma once
// Plays a level in the game's own runtime, exactly as `vantor --headless --mode M --level N
// --script F` does: the same engine services (physics, tweens, null audio, null drawing), the same
// game room and level templates, the same input path. Each Run builds a fresh runtime on the
// calling thread and replays the whole shot sequence from the level's start.
#include <string>

#include "app/vantor-solve/SolverTypes.h"
#include "core/GameMode.h"

namespace vk::solve {

struct Playthrough;

struct GameSimConfig {
    GameMode mode = GameMode::Standard;
    int level = 1;
    int windowWidth = 540;  // the game's default window; the camera's aspect depends on it
    int windowHeight = 960;
    double firstShotMargin = 0.1;  // after the level first accepts input
    double settleSeconds = 1.0;    // quiet time after the last shot's bullets are gone
    double nextShotDelay = 0.2;    // after settling, before the next press
    double shotTimeLimit = 20.0;   // per shot, in case something never comes to rest
};

// Process-wide settings every simulation relies on; called once before any worker starts.
// `roots`: resource roots, searched in order (a fixture root may come first).
void PrepareSolverProcess(const std::vector<std::string>& roots, int windowWidth, int windowHeight);

class GameLevelSimulator : public LevelSimulator {
public:
    explicit GameLevelSimulator(GameSimConfig config) : config_(config) {}
    std::optional<LevelFacts> Probe(std::string& error) override;
    SimResult Run(const std::vector<Shot>& shots) override;

private:
    void Play(Playthrough& play, const std::vector<Shot>& shots, SimResult& result);
    GameSimConfig config_;
};

}  // namespace vk::solve
