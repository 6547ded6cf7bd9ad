#pragma once
// Unsigned 32-bit save fields go through the reflector's 64-bit integer, clamped on the way back.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/core/Reflect.h"

namespace vk {

inline void ReflectUInt32(Reflector& r, const char* name, std::uint32_t& v) {
    long long wide = v;
    r.Field(name, wide);
    v = static_cast<std::uint32_t>(std::clamp<long long>(wide, 0, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace vk
