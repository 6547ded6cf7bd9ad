#pragma once
// Two-pole resonant low-pass filter (the audio EQ cookbook's biquad, transposed direct form II),
// with its own state for each of up to two interleaved channels. 12 dB per octave above the
// cut-off; Q 0.707 is Butterworth-flat, Q 1 peaks slightly at the cut-off.
namespace vk {

class LowPassBiquad {
public:
    // The cut-off is kept within 10 Hz … 0.45 × sampleRate, Q at 0.1 or more, so the filter
    // stays stable whatever the caller asks. Recomputes only when a value changed.
    void Configure(float cutoffHz, float q, float sampleRate);
    // Forgets past samples (a channel restarts or the filter is switched back on).
    void Reset();
    void Process(float* interleaved, int frames, int channels);

private:
    float cutoff_ = -1.0f, q_ = -1.0f, rate_ = -1.0f;
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float z1_[2] = {0.0f, 0.0f};
    float z2_[2] = {0.0f, 0.0f};
};

}  // namespace vk
