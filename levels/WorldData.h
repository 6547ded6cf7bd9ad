#pragma once
// One world of a level catalogue: its name key, picker label colour and the stars that open it.
#include <string>

#include "platform/core/Math.h"

namespace vk {

struct WorldData {
    int worldId = 0;        // the N of section "World_N"
    std::string worldName;  // localization key
    Color worldLabelInLevelPickerColor = Color::White();
    int starsToUnlock = 0;  // stars over all modes
    bool operator==(const WorldData&) const = default;
};

}  // namespace vk
