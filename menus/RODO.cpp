/*
 * Matches the device's region code against the Union list, then either opens the consent panel or
 * tells Globals that it may go ahead.
 */
#include "menus/RODO.h"

#include <string>

#include "core/Globals.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/data/Templates.h"
#include "profile/UserPreferences.h"

namespace vk {

bool RODO::IsInEuropeanUnion() {
    const std::string region = Device::RegionCode();
    Log::Info("[Locale] Device region: " + region);
    for (const char* code : europeanUnionRegionCodes)
        if (region == code) return true;
    return false;
}

void RODO::TryOpenRODOPanel() {
    const bool inUnion = IsInEuropeanUnion();
    const PlayerData* profile = UserPreferences::Live();
    // With no live profile, consent counts as not given, so a player in the Union still gets the
    // panel.
    const bool accepted = profile && profile->RODOAccepted;
    if (inUnion && !accepted) {
        // Until the player agrees on the panel, no advert loads.
        Templates::Instantiate(kInfoPanel);
        return;
    }
    if (Globals* globals = Globals::IsQuitting() ? nullptr : Globals::instance()) globals->OnRodoAccepted();
}

}  // namespace vk
