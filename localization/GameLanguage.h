#pragma once
// The languages the game is translated into, and the device language folded onto them.
#include <vector>

#include "platform/core/SystemLanguage.h"

namespace vk {

struct GameLanguage {
    // The nine supported languages, in the order they are consulted.
    static const std::vector<SystemLanguage>& availableLanguages();
    // The last language resolved from the device (rewritten on every resolution).
    static inline thread_local SystemLanguage currentDeviceLanguageSystem = SystemLanguage::English;

    // The device language: the Chinese variants fold into Chinese; anything outside the nine is English.
    static SystemLanguage GetSystemLanguageForDevice();
    static bool IsAvailable(SystemLanguage language);
};

}  // namespace vk
