/*
 * Mixes a feedback delay into a mono track, first growing the track by the time the repeats take
 * to fade.
 */
#include "synth/Echo.h"

#include <cmath>
#include <cstddef>

namespace vk::synth {

double echoTailSeconds(const EchoSettings& echo) {
    if (!echo.enabled()) return 0.0;
    if (echo.feedback <= 0.0) return echo.time;
    // Solves feedback^n = 0.001 for n: a feedback of 0.5 gives 9.97, so 10 repeats and a tail of
    // 11 delay times.
    const double repeats = std::ceil(std::log(0.001) / std::log(echo.feedback));
    return echo.time * (repeats + 1.0);
}

void applyEcho(std::vector<float>& track, const EchoSettings& echo) {
    if (!echo.enabled() || track.empty()) return;
    const auto delayFrames = static_cast<std::size_t>(std::lround(echo.time * kSampleRate));
    if (delayFrames == 0) return;
    track.resize(track.size() + static_cast<std::size_t>(std::ceil(echoTailSeconds(echo) * kSampleRate)),
                 0.0f);

    std::vector<float> line(delayFrames, 0.0f);
    std::size_t cursor = 0;
    for (float& sample : track) {
        const float delayed = line[cursor];
        // Stored before sample changes, so mix scales the output without entering the feedback.
        line[cursor] = sample + delayed * static_cast<float>(echo.feedback);
        sample += delayed * static_cast<float>(echo.mix);
        cursor = (cursor + 1) % delayFrames;
    }
}

}  // namespace vk::synth
