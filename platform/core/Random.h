#pragma once
// Seedable random numbers. The mapping from the generator's output to ranges is our own, so a seed
// gives the same numbers with every standard library.
#include <cstdint>
#include <random>

namespace vk {

class Random {
public:
    explicit Random(uint32_t seed = 12345u) : gen_(seed) {}
    void Seed(uint32_t seed) { gen_.seed(seed); }
    // A seed the run was started with: code that reseeds from the clock asks fixed() first, so the
    // run stays repeatable.
    void Fix(uint32_t seed) {
        Seed(seed);
        fixed_ = true;
    }
    bool fixed() const { return fixed_; }
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    float Value();  // [0, 1]
    uint32_t Next() { return static_cast<uint32_t>(gen_()); }

private:
    std::mt19937 gen_;
    bool fixed_ = false;
};

}  // namespace vk
