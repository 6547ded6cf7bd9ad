#pragma once

#include <cstdint>

namespace vk::synth {

// Small deterministic generator so every render of a recipe gives the same bytes.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

    std::uint32_t nextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    // Uniform in [-1, 1).
    float nextSigned() { return static_cast<float>(nextBits() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

    // Uniform in [0, 1).
    double nextUnit() { return static_cast<double>(nextBits() >> 8) / 16777216.0; }

private:
    std::uint32_t state_;
};

}  // namespace vk::synth
