#include "platform/core/Random.h"

namespace vk {

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Multiply-shift keeps the bias below 2^-32 for any span we use.
    uint64_t r = (static_cast<uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(lo + static_cast<int64_t>(r));
}

float Random::Value() {
    return static_cast<float>(Next() / 4294967295.0);
}

float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * Value();
}

}  // namespace vk
