#pragma once

#include <cstddef>

#include "synth/Recipe.h"

namespace vk::synth {

// State-variable filter in the trapezoidal form, which stays stable while the cut-off moves.
class StateVariableFilter {
public:
    explicit StateVariableFilter(FilterType type) : type_(type) {}

    void setCutoff(double hz, double q);
    float process(float input);
    void processBlock(float* data, std::size_t count);

private:
    FilterType type_;
    double k_ = 1.414;
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// One-pole high-pass at a few hertz: removes offset without touching the audible range.
class DcBlocker {
public:
    float process(float input);

private:
    double previousInput_ = 0.0;
    double previousOutput_ = 0.0;
};

}  // namespace vk::synth
