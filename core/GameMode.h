#pragma once
// The two level catalogues; Non means no mode is chosen. Stored as numbers in saves and file names.
#include <cstdint>

namespace vk {

enum class GameMode : std::int32_t { Non = 0, Standard = 1, Rocket = 2 };

inline const char* GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Non:
            return "Non";
        case GameMode::Standard:
            return "Standard";
        case GameMode::Rocket:
            return "Rocket";
    }
    return "Non";
}

inline int GameModeNumber(GameMode mode) {
    return static_cast<int>(mode);
}

}  // namespace vk
