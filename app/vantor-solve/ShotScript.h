#pragma once
// The input script of a shot sequence, in the form `vantor --headless --script` reads. The solver
// plays exactly the text it would write, so an emitted script reproduces what was simulated.
#include <string>
#include <vector>

#include "app/vantor-solve/SolverTypes.h"

namespace vk::solve {

// Seconds between press and release of a scripted shot.
constexpr double kReleaseDelay = 0.05;

// "<t> down-world X Y" (the aim, or a throw's press) and "<t + 0.05> up-world X Y" (the aim) per
// shot; `header` lines become comments.
std::string ShotScriptText(const std::vector<Shot>& shots, const std::vector<std::string>& header = {});

// The frame-safe press time at or after `t`: a quarter of a frame past a frame boundary, so
// neither the press nor the release sits on the edge between two frames.
double AlignShotTime(double t, double frameSeconds = 0.02);

}  // namespace vk::solve
