#pragma once
// Seedable random numbers. The mapping from the generator's output to ranges is our own, so a seed
// gives the same numbers with every standard library.
#include <cstdint>
#include <memory>
#include <random>

namespace vk {

class Random {
public:
    explicit Random(uint32_t seed = 12345u) : seed_(seed) {}
    Random(const Random& other) { *this = other; }
    Random& operator=(const Random& other) {
        if (this == &other) return *this;
        seed_ = other.seed_;
        fixed_ = other.fixed_;
        gen_ = other.gen_ ? std::make_unique<std::mt19937>(*other.gen_) : nullptr;
        return *this;
    }
    Random(Random&&) noexcept = default;
    Random& operator=(Random&&) noexcept = default;

    void Seed(uint32_t seed) {
        seed_ = seed;
        if (gen_) gen_->seed(seed);
    }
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
    uint32_t Next() { return static_cast<uint32_t>(Generator()()); }

private:
    // The generator is made, from the seed, at the first draw: most holders (effects that never
    // play) draw nothing, and seeding one is thousands of instructions and 5 KB, which every copy
    // of a level would otherwise spend on each of them.
    std::mt19937& Generator() {
        if (!gen_) gen_ = std::make_unique<std::mt19937>(seed_);
        return *gen_;
    }

    uint32_t seed_;
    bool fixed_ = false;
    std::unique_ptr<std::mt19937> gen_;
};

}  // namespace vk
