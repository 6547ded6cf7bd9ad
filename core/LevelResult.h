#pragma once
// How a level ended, as the level controller decides it: raised once through
// GameActions::OnLevelDecided on the frame it is decided (a win before its rewards are shown, a
// loss before its panel). The headless level run and the solver read nothing else.
#include "core/LoseType.h"

namespace vk {

struct LevelResult {
    enum class Outcome { Win, Lose };
    Outcome outcome = Outcome::Lose;
    int stars = 0;                       // of a win
    int shots = 0;                       // shots fired
    LoseType reason = LoseType::NoAmmo;  // of a loss
    int coins = 0;                       // collected in a bonus level
};

}  // namespace vk
