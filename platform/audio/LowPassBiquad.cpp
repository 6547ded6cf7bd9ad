/*
 * Filters interleaved sound in place with a second-order low-pass. Configure turns cut-off, Q and
 * rate into coefficients, and Process applies them while carrying each channel's state from one
 * buffer to the next. Until a first Configure the default coefficients pass sound through
 * unchanged.
 */
#include "platform/audio/LowPassBiquad.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace vk {

void LowPassBiquad::Configure(float cutoffHz, float q, float sampleRate) {
    if (sampleRate <= 0.0f) return;
    cutoffHz = std::clamp(std::isfinite(cutoffHz) ? cutoffHz : 10.0f, 10.0f, 0.45f * sampleRate);
    q = std::max(std::isfinite(q) ? q : 1.0f, 0.1f);
    // Compares the values after limiting, so a repeated out-of-range request costs no
    // recomputation. The filter state is kept either way.
    if (cutoffHz == cutoff_ && q == q_ && sampleRate == rate_) return;
    cutoff_ = cutoffHz;
    q_ = q;
    rate_ = sampleRate;
    // With the cut-off at a quarter of the rate and Q 1, cosw is 0, alpha 0.5 and a0 1.5, giving
    // b0, b2 and a2 of 1/3, b1 of 2/3 and a1 of 0.
    const double w0 = 2.0 * kPi * cutoffHz / sampleRate;
    const double cosw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0_ = static_cast<float>((1.0 - cosw) / 2.0 / a0);
    b1_ = static_cast<float>((1.0 - cosw) / a0);
    b2_ = b0_;
    a1_ = static_cast<float>(-2.0 * cosw / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
}

void LowPassBiquad::Reset() {
    z1_[0] = z1_[1] = z2_[0] = z2_[1] = 0.0f;
}

void LowPassBiquad::Process(float* interleaved, int frames, int channels) {
    channels = std::clamp(channels, 1, 2);
    for (int c = 0; c < channels; ++c) {
        float z1 = z1_[c], z2 = z2_[c];
        for (int i = 0; i < frames; ++i) {
            float& s = interleaved[i * channels + c];
            const float x = s;
            const float y = b0_ * x + z1;
            // The order matters: z1 takes the old z2 before the next line replaces it, and both
            // use the unfiltered x, since s is overwritten last.
            z1 = b1_ * x - a1_ * y + z2;
            z2 = b2_ * x - a2_ * y;
            s = y;
        }
        // Decaying state would otherwise sink into denormals, which are very slow on x86.
        z1_[c] = std::fabs(z1) < 1e-20f ? 0.0f : z1;
        z2_[c] = std::fabs(z2) < 1e-20f ? 0.0f : z2;
    }
}

}  // namespace vk
