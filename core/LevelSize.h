#pragma once
// How much of the world a level shows; chooses the camera width and the grenade throw force.
#include <cstdint>

namespace vk {

enum class LevelSize : std::int32_t { Small = 0, Medium = 1, Large = 2 };

inline const char* LevelSizeName(LevelSize size) {
    switch (size) {
        case LevelSize::Small:
            return "Small";
        case LevelSize::Medium:
            return "Medium";
        case LevelSize::Large:
            return "Large";
    }
    return "Unknown";
}

}  // namespace vk
