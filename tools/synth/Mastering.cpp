/*
 * Finishes a rendered buffer in place. master folds the loop first, because offset and fades have
 * to be worked out on the final length, and normalises last, because the earlier steps change the
 * peak. trimTrailingSilence is separate from that chain and measures its floor against the peak at
 * the time of the call.
 */
#include "synth/Mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/Filter.h"

namespace vk::synth {

void foldLoop(AudioBuffer& buffer, std::size_t loopFrames, double crossfadeSeconds) {
    if (loopFrames == 0) return;
    // Capped at the loop length so that the blend stays inside the loop and runs to its end.
    const auto overlap =
        std::min(static_cast<std::size_t>(std::lround(crossfadeSeconds * kSampleRate)), loopFrames);
    for (auto& samples : buffer.channels) {
        // Zero padding makes the reads past loopFrames valid when the render ended early.
        samples.resize(std::max(samples.size(), loopFrames + overlap), 0.0f);
        if (overlap > 0) {
            for (std::size_t i = 0; i < overlap; ++i) {
                const double angle =
                    std::numbers::pi / 2.0 * static_cast<double>(i) / static_cast<double>(overlap);
                // At i = 0 this is purely the frame that followed the loop's last one, so the jump
                // back is continuous. Sine and cosine hold the power steady during the blend.
                samples[i] = static_cast<float>(samples[i] * std::sin(angle) +
                                                samples[loopFrames + i] * std::cos(angle));
            }
        } else {
            // The modulo lets a long tail wrap more than once: in a loop of 100 frames, frame 250
            // lands on 50.
            for (std::size_t i = loopFrames; i < samples.size(); ++i) samples[i % loopFrames] += samples[i];
        }
        samples.resize(loopFrames);
    }
}

void trimTrailingSilence(AudioBuffer& buffer, double floorDb) {
    const double threshold = peakLevel(buffer) * std::pow(10.0, floorDb / 20.0);
    // Shared by the channels so that they end at equal length, set by the one that stays loud
    // longest. A silent buffer becomes empty.
    std::size_t keep = 0;
    for (const auto& samples : buffer.channels)
        for (std::size_t i = samples.size(); i > keep; --i)
            if (std::fabs(samples[i - 1]) > threshold) {
                keep = i;
                break;
            }
    for (auto& samples : buffer.channels) samples.resize(keep);
}

void removeDcOffset(AudioBuffer& buffer, bool loop) {
    for (auto& samples : buffer.channels) {
        if (samples.empty()) continue;
        if (loop) {
            // A filter would start from rest and leave a seam; a constant shift does not.
            double sum = 0.0;
            for (const float s : samples) sum += s;
            const auto mean = static_cast<float>(sum / static_cast<double>(samples.size()));
            for (float& s : samples) s -= mean;
        } else {
            DcBlocker blocker;
            for (float& s : samples) s = blocker.process(s);
        }
    }
}

void applyEdgeFades(AudioBuffer& buffer, double fadeInSeconds, double fadeOutSeconds) {
    for (auto& samples : buffer.channels) {
        const std::size_t n = samples.size();
        const auto fadeIn = std::min(n, static_cast<std::size_t>(std::lround(fadeInSeconds * kSampleRate)));
        const auto fadeOut = std::min(n, static_cast<std::size_t>(std::lround(fadeOutSeconds * kSampleRate)));
        for (std::size_t i = 0; i < fadeIn; ++i)
            samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
        // Reaches exactly zero on the last sample.
        for (std::size_t i = 0; i < fadeOut; ++i)
            samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }
}

double peakLevel(const AudioBuffer& buffer) {
    double peak = 0.0;
    for (const auto& samples : buffer.channels)
        for (const float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

void normalisePeak(AudioBuffer& buffer, double peakDb) {
    const double peak = peakLevel(buffer);
    // Silence has no peak to divide by and stays as it is.
    if (peak <= 0.0) return;
    // For -6 dB the target is about 0.501, so a peak of 0.25 is scaled by about 2.
    const auto scale = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (auto& samples : buffer.channels)
        for (float& s : samples) s *= scale;
}

void master(AudioBuffer& buffer, const MasterSettings& settings, std::size_t loopFrames) {
    if (settings.loop) foldLoop(buffer, loopFrames, settings.loopCrossfade);
    removeDcOffset(buffer, settings.loop);
    applyEdgeFades(buffer, settings.fadeIn, settings.fadeOut);
    normalisePeak(buffer, settings.peakDb);
}

}  // namespace vk::synth
