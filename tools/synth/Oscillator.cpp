/*
 * Makes waveform samples from a phase that counts cycles in [0, 1) and moves on by |hz| /
 * kSampleRate per sample. next() returns one sample and addBlock() mixes a run of them into a
 * buffer; both continue from the same phase_ and random_, so a sound can be rendered in pieces
 * without a jump. The wave formulas stand in both methods and must change together, or a note
 * would sound different with and without FM.
 */
#include "synth/Oscillator.h"

#include <cmath>
#include <numbers>

namespace vk::synth {
namespace {

// Softens the jump of a naive saw or square so high notes do not alias into hiss.
double polyBlep(double t, double dt) {
    // Just after the jump this is -(1 - t/dt)^2, rising from -1 to 0; just before it the other
    // branch climbs from 0 to 1. A saw at t = 0 thus gives -1 + 1 = 0, the middle of its jump.
    // With dt = 0 neither branch runs, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Floor rounds down, so negative phases also land in [0, 1): -0.25 becomes 0.75.
double wrap(double cycles) {
    return cycles - std::floor(cycles);
}

// Cheaper wrap for values known to lie in [0, 2).
double wrapOnce(double cycles) {
    return cycles >= 1.0 ? cycles - 1.0 : cycles;
}

}  // namespace

Oscillator::Oscillator(Wave wave, double duty, std::uint32_t seed, double startPhase)
    : wave_(wave), duty_(duty), phase_(wrap(startPhase)), random_(seed) {}

float Oscillator::next(double hz, double phaseOffset) {
    const double dt = std::fabs(hz) / kSampleRate;
    // The offset bends this sample alone and is not stored, so modulation does not build up in
    // phase_.
    const double t = phaseOffset == 0.0 ? phase_ : wrap(phase_ + phaseOffset);
    double value = 0.0;
    switch (wave_) {
        case Wave::Sine:
            value = std::sin(2.0 * std::numbers::pi * t);
            break;
        case Wave::Triangle:
            // Shifted by a quarter cycle so it starts at zero, like the sine.
            value = 1.0 - 4.0 * std::fabs(wrapOnce(t + 0.25) - 0.5);
            break;
        case Wave::Saw:
            value = 2.0 * t - 1.0 - polyBlep(t, dt);
            break;
        case Wave::Square:
            // The second correction is for the falling edge: at t = duty_ its argument is exactly
            // 1 and wraps to 0, where the jump sits. duty_ must lie in [0, 1] to keep the argument
            // within wrapOnce's range.
            value = (t < duty_ ? 1.0 : -1.0) + polyBlep(t, dt) - polyBlep(wrapOnce(t + 1.0 - duty_), dt);
            break;
        case Wave::Noise:
            value = random_.nextSigned();
            break;
    }
    // One subtraction is enough while dt is below 1; a faster step can skip whole cycles and needs
    // the floor.
    phase_ = dt < 1.0 ? wrapOnce(phase_ + dt) : wrap(phase_ + dt);
    return static_cast<float>(value);
}

void Oscillator::addBlock(float* out, std::size_t count, double hz, const double* phaseOffsets, float gain) {
    const double dt = std::fabs(hz) / kSampleRate;
    if (wave_ == Wave::Noise) {
        for (std::size_t i = 0; i < count; ++i) out[i] += random_.nextSigned() * gain;
        return;
    }
    // The loops below rely on wrapOnce, which needs dt under 1; from 22050 Hz up, next() picks the
    // right wrap itself.
    if (phaseOffsets != nullptr || dt >= 0.5) {
        for (std::size_t i = 0; i < count; ++i)
            out[i] += next(hz, phaseOffsets ? phaseOffsets[i] : 0.0) * gain;
        return;
    }
    // Without FM each wave gets its own tight loop; this is where a render spends its time.
    double phase = phase_;
    switch (wave_) {
        case Wave::Sine:
            for (std::size_t i = 0; i < count; ++i) {
                out[i] += static_cast<float>(std::sin(2.0 * std::numbers::pi * phase)) * gain;
                phase = wrapOnce(phase + dt);
            }
            break;
        case Wave::Triangle:
            for (std::size_t i = 0; i < count; ++i) {
                out[i] += static_cast<float>(1.0 - 4.0 * std::fabs(wrapOnce(phase + 0.25) - 0.5)) * gain;
                phase = wrapOnce(phase + dt);
            }
            break;
        case Wave::Saw:
            for (std::size_t i = 0; i < count; ++i) {
                out[i] += static_cast<float>(2.0 * phase - 1.0 - polyBlep(phase, dt)) * gain;
                phase = wrapOnce(phase + dt);
            }
            break;
        case Wave::Square:
            for (std::size_t i = 0; i < count; ++i) {
                const double value = (phase < duty_ ? 1.0 : -1.0) + polyBlep(phase, dt) -
                                     polyBlep(wrapOnce(phase + 1.0 - duty_), dt);
                out[i] += static_cast<float>(value) * gain;
                phase = wrapOnce(phase + dt);
            }
            break;
        case Wave::Noise:
            break;
    }
    // Stores the local copy so that the next block starts where this one stopped.
    phase_ = phase;
}

}  // namespace vk::synth
