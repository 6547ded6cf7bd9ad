#pragma once
// The equipped skins, as far as the level and the analytics need them. Reads the equipped pairs
// from the loaded profile; the skin catalogue and ownership come with the skins screens.
#include <string>

#include "core/Singleton.h"

namespace vk {

class SkinsManager : public Singleton<SkinsManager> {
    VK_COMPONENT(SkinsManager)
public:
    // Each equipped skin's name followed by ";", in the profile's order.
    std::string GetCurrentSkinsNameForAnalytics() const;
};

}  // namespace vk
