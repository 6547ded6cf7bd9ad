#pragma once
// Bonus levels already played in one mode.
#include <vector>

#include "core/GameMode.h"
#include "platform/core/Reflect.h"

namespace vk {

struct VisitedBonusLevels {
    GameMode gameMode = GameMode::Non;
    std::vector<int> levelIds;

    void Reflect(Reflector& r) {
        r.Field("gameMode", gameMode);
        r.Field("levelIds", levelIds);
    }
};

}  // namespace vk
