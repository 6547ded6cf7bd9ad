/*
 * Filters samples through a resonant filter and an offset remover, which both keep their state
 * between calls, so a signal can be fed in consecutive pieces. setCutoff has to run before the
 * first sample, because the coefficients start at zero.
 */
#include "synth/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vk::synth {

void StateVariableFilter::setCutoff(double hz, double q) {
    // Stays below half the sample rate, where the tangent would run to infinity.
    const double limited = std::clamp(hz, 10.0, kSampleRate * 0.49);
    const double g = std::tan(std::numbers::pi * limited / kSampleRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

float StateVariableFilter::process(float input) {
    const double v3 = input - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (type_) {
        case FilterType::Lowpass:
            return static_cast<float>(v2);
        case FilterType::Highpass:
            // The high-pass is what remains of the input without its low part and its damped band
            // part.
            return static_cast<float>(input - k_ * v1 - v2);
        case FilterType::Bandpass:
            // Scaled by k so the peak has unity gain whatever the resonance.
            return static_cast<float>(k_ * v1);
    }
    return input;
}

void StateVariableFilter::processBlock(float* data, std::size_t count) {
    // Same arithmetic as process(), with the mode chosen once per block.
    double ic1 = ic1_, ic2 = ic2_;
    for (std::size_t i = 0; i < count; ++i) {
        const double v0 = data[i];
        const double v3 = v0 - ic2;
        const double v1 = a1_ * ic1 + a2_ * v3;
        const double v2 = ic2 + a2_ * ic1 + a3_ * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        double output = v2;
        if (type_ == FilterType::Highpass)
            output = v0 - k_ * v1 - v2;
        else if (type_ == FilterType::Bandpass)
            output = k_ * v1;
        data[i] = static_cast<float>(output);
    }
    // Written back so that the next block continues where this one ended.
    ic1_ = ic1;
    ic2_ = ic2;
}

float DcBlocker::process(float input) {
    constexpr double kPole = 0.9995;  // about 3.5 Hz at 44.1 kHz
    // The difference cancels a constant input and the pole lets the rest die away: a steady 1
    // comes out as 1, 0.9995, 0.9990 and so on.
    const double output = input - previousInput_ + kPole * previousOutput_;
    previousInput_ = input;
    previousOutput_ = output;
    return static_cast<float>(output);
}

}  // namespace vk::synth
