#pragma once
// One equipped skin as the profile stores it.
#include <cstdint>
#include <string>

#include "platform/core/Reflect.h"

namespace vk {

enum class SkinPartType : std::int32_t { Body = 2, Gun = 3, Set = 4 };

struct SkinKeyValuePair {
    SkinPartType type = SkinPartType::Body;
    std::string name;

    void Reflect(Reflector& r) {
        r.Field("type", type);
        r.Field("name", name);
    }
};

}  // namespace vk
