/*
 * Holds one achievement's progress as plain values; Reflect hands each member to the Reflector
 * under a string name, and renaming a member without its string leaves that name unchanged.
 */
#pragma once
// One achievement's state as the profile stores it.
#include <string>

#include "platform/core/Reflect.h"

namespace vk {

struct AchievementSaveData {
    std::string GPGSName;
    std::string GPGSId;
    bool revealed = false;
    float completionValue = 0.0f;
    float valueNeededToUnlock = 0.0f;
    std::string lastSaved;

    void Reflect(Reflector& r) {
        r.Field("GPGSName", GPGSName);
        r.Field("GPGSId", GPGSId);
        r.Field("revealed", revealed);
        r.Field("completionValue", completionValue);
        r.Field("valueNeededToUnlock", valueNeededToUnlock);
        r.Field("lastSaved", lastSaved);
    }
};

}  // namespace vk
