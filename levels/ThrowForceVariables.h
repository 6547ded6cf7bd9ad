#pragma once
// Grenade throw force per level size; larger levels may need harder throws to reach across.
#include <string>

#include "core/LevelSize.h"
#include "platform/core/Reflect.h"

namespace vk {

class ThrowForceVariables {
public:
    static constexpr const char* kAssetPath = "Levels/ThrowForceVariables";

    float throwForceForSmallLevelSize = 0.9375f;
    float throwForceForMediumLevelSize = 0.9375f;
    float throwForceForLargeLevelSize = 0.9375f;
    float globalModifier = 1.0f;

    void Reflect(Reflector& r) {
        r.Field("throwForceForSmallLevelSize", throwForceForSmallLevelSize);
        r.Field("throwForceForMediumLevelSize", throwForceForMediumLevelSize);
        r.Field("throwForceForLargeLevelSize", throwForceForLargeLevelSize);
        r.Field("globalModifier", globalModifier);
    }

    // Back to the values of a fresh asset.
    void Reset() { *this = ThrowForceVariables{}; }
    // The size's force × globalModifier.
    float GetForceForLevelSize(LevelSize size) const;

    // The asset at that resource path; fresh values (logged) when missing or unreadable.
    static ThrowForceVariables Load(const std::string& path = kAssetPath);
};

}  // namespace vk
