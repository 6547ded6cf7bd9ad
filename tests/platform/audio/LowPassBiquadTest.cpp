/*
 * Measures the low-pass filter by sending sine tones through it and comparing their RMS level
 * before and after. Sine builds the tone, Rms reads one channel of it, and GainThrough joins the
 * two around a freshly configured filter. The tests cover the frequency response, the separation
 * of stereo channels and odd cut-off values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/LowPassBiquad.h"
#include "platform/core/Math.h"

using namespace vk;

namespace {
constexpr float kRate = 44100.0f;

std::vector<float> Sine(float hz, int frames, int channels = 1) {
    std::vector<float> s(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[static_cast<size_t>(i) * channels + c] =
                std::sin(2.0f * kPi * hz * static_cast<float>(i) / kRate);
    return s;
}

// RMS of one channel after the first tenth, once the filter has settled.
float Rms(const std::vector<float>& s, int channels = 1, int channel = 0) {
    // Samples are interleaved, so the buffer is divided by the channel count; in stereo, frame i
    // of channel 1 lies at i * 2 + 1.
    const size_t frames = s.size() / channels;
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = frames / 10; i < frames; ++i, ++n)
        sum += double(s[i * channels + channel]) * s[i * channels + channel];
    return static_cast<float>(std::sqrt(sum / n));
}

// Process works in place, so the level of the input has to be measured first. Both readings skip
// the same first tenth, and their ratio is the gain.
float GainThrough(float hz, float cutoff, float q = 1.0f) {
    auto s = Sine(hz, 44100);
    const float before = Rms(s);
    LowPassBiquad f;
    f.Configure(cutoff, q, kRate);
    f.Process(s.data(), 44100, 1);
    return Rms(s) / before;
}
}  // namespace

TEST(LowPassBiquad, MuffledAt1610HzKeepsLowsAndCutsHighs) {
    struct Case {
        float hz;
        float minGain, maxGain;
    };
    // Second order: about -23 dB at 6 kHz; at the cut-off the gain equals Q.
    const Case cases[] = {
        {200.0f, 0.97f, 1.03f},
        {1610.0f, 0.95f, 1.05f},
        {6000.0f, 0.0f, 0.09f},
        {12000.0f, 0.0f, 0.025f},
    };
    for (const Case& c : cases) {
        const float g = GainThrough(c.hz, 1610.0f);
        EXPECT_GE(g, c.minGain) << c.hz << " Hz";
        EXPECT_LE(g, c.maxGain) << c.hz << " Hz";
    }
}

TEST(LowPassBiquad, FiltersEachStereoChannelOnItsOwn) {
    // Left a low tone, right a high one: a shared state would smear one into the other.
    const int frames = 44100;
    auto low = Sine(200.0f, frames), high = Sine(6000.0f, frames);
    std::vector<float> stereo(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        stereo[static_cast<size_t>(i) * 2] = low[static_cast<size_t>(i)];
        stereo[static_cast<size_t>(i) * 2 + 1] = high[static_cast<size_t>(i)];
    }
    LowPassBiquad f;
    f.Configure(1610.0f, 1.0f, kRate);
    f.Process(stereo.data(), frames, 2);
    // Each side is compared with its own mono source, so the limits are those of the
    // single-channel test.
    EXPECT_NEAR(Rms(stereo, 2, 0) / Rms(low), 1.0f, 0.03f);
    EXPECT_LT(Rms(stereo, 2, 1) / Rms(high), 0.09f);
}

TEST(LowPassBiquad, StaysStableForCutoffsOutsideTheAudibleRange) {
    // Zero, a negative value, one above half the sample rate (22050 Hz) and NaN. The output only
    // has to stay finite and below 4 for an input that peaks at 1.
    for (float cutoff : {0.0f, -5.0f, 40000.0f, NAN}) {
        auto s = Sine(1000.0f, 4410);
        LowPassBiquad f;
        f.Configure(cutoff, 1.0f, kRate);
        f.Process(s.data(), 4410, 1);
        for (float v : s) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < 4.0f) << "cutoff " << cutoff;
    }
}
