#include "skins/SkinsManager.h"

#include "profile/UserPreferences.h"

namespace vk {

std::string SkinsManager::GetCurrentSkinsNameForAnalytics() const {
    std::string out;
    UserPreferences* prefs = UserPreferences::instance();
    if (!prefs) return out;
    for (const auto& pair : prefs->playerData.equippedSkins) out += pair.name + ";";
    return out;
}

}  // namespace vk
