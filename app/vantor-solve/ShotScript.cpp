#include "app/vantor-solve/ShotScript.h"

#include <cmath>
#include <cstdio>

namespace vk::solve {

namespace {
std::string Format(const char* fmt, double a, double b, double c) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}
}  // namespace

std::string ShotScriptText(const std::vector<Shot>& shots, const std::vector<std::string>& header) {
    std::string text;
    for (const auto& line : header) text += "# " + line + "\n";
    for (const Shot& s : shots) {
        // A bullet is pressed and let go at its aim; a throw is dragged from its press.
        const Vector2 press = s.press.value_or(s.aim);
        text += Format("%.3f down-world %.5f %.5f\n", s.time, press.x, press.y);
        text += Format("%.3f up-world %.5f %.5f\n", s.time + kReleaseDelay, s.aim.x, s.aim.y);
    }
    return text;
}

double AlignShotTime(double t, double frameSeconds) {
    const double offset = 0.25 * frameSeconds;
    double k = std::ceil((t - offset) / frameSeconds - 1e-9);
    if (k < 0) k = 0;
    // To the millisecond, as the script writes it, so the time kept is the time played.
    return std::round((k * frameSeconds + offset) * 1000.0) / 1000.0;
}

}  // namespace vk::solve
