/*
 * Sets the profile flag that turns ads off, then announces it through NoAdsIAPObtained, whose
 * listeners run before IAPController::ConsumeProduct saves the profile.
 */
#include "store/IAPNoAdsProduct.h"

#include "core/GameActions.h"
#include "profile/UserPreferences.h"

namespace vk {

void IAPNoAdsProduct::Consume() {
    if (UserPreferences::IsQuitting()) return;
    if (UserPreferences* prefs = UserPreferences::instance()) prefs->playerData.adsDisabled_IAP = true;
    GameActions::NoAdsIAPObtained.Invoke();
}

}  // namespace vk
