#pragma once

#include <cstddef>
#include <cstdint>

#include "synth/Random.h"
#include "synth/Recipe.h"

namespace vk::synth {

// One band-limited (PolyBLEP) oscillator; phase is kept in cycles.
class Oscillator {
public:
    Oscillator(Wave wave, double duty, std::uint32_t seed, double startPhase);

    // phaseOffset (cycles) lets a modulator bend the phase for FM.
    float next(double hz, double phaseOffset = 0.0);

    // Adds count samples at a fixed frequency to out; phaseOffsets may be null (no FM).
    void addBlock(float* out, std::size_t count, double hz, const double* phaseOffsets, float gain);

private:
    Wave wave_;
    double duty_;
    double phase_;
    Random random_;
};

}  // namespace vk::synth
