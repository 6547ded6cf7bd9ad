#include "ads/GameEndPermissions.h"

#include <mutex>

#include "ads/AdsController.h"
#include "analytics/YandexAnalyticsController.h"
#include "core/Globals.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/data/Templates.h"
#include "profile/UserPreferences.h"

namespace vk {

namespace {
// The cadences; null at shut-down, when nothing is due any more.
const Globals* Cadence() {
    return Globals::IsQuitting() ? nullptr : Globals::instance();
}
// The truncated remainder of the cadences, without the lower bound.
bool MultipleOf(int d, int frequency) {
    if (frequency == 0) return d == 0;
    if (frequency == -1) return true;
    return d % frequency == 0;
}
// The rate-app panel is not part of the game yet: asking for it is not a broken file (which
// would end a scripted run), only a gap, named once.
bool RateAppPanelThere() {
    if (Resources::Exists(GameEndPermissions::kRateAppPanel)) return true;
    static std::once_flag named;
    std::call_once(named, [] {
        Log::Warning(std::string("No rate-app panel in this build (") + GameEndPermissions::kRateAppPanel +
                     "): not shown");
    });
    return false;
}
// A copy of the template that is still alive once created (a panel may remove itself at once).
bool CreatedAndAlive(const char* path) {
    GameObject* panel = Templates::Instantiate(path);
    return panel && !panel->isDestroyed();
}
}  // namespace

bool GameEndPermissions::Matches(int count, int start, int frequency) {
    return count - start >= 0 && MultipleOf(count - start, frequency);
}

bool GameEndPermissions::CanAdBeShow(bool /*won*/) {
    const PlayerData* p = UserPreferences::Live();
    const Globals* g = Cadence();
    if (!p || !g || p->adsDisabled_IAP) return false;
    return Matches(p->completedGamesNumber, g->showAdsFirstAppearAfterLevel, g->showAdsFrequency);
}

bool GameEndPermissions::CanRestartAdBeShow() {
    const PlayerData* p = UserPreferences::Live();
    const Globals* g = Cadence();
    if (!p || !g || p->adsDisabled_IAP) return false;
    if (p->completedGamesNumber < g->showAdsFirstAppearAfterLevel) return false;
    return Matches(p->gameRestarts, 0, g->restartAdsFrequency);
}

bool GameEndPermissions::CanRateAppBeShow() {
    const PlayerData* p = UserPreferences::Live();
    const Globals* g = Cadence();
    if (!p || !g || p->gameRated) return false;
    return Matches(p->completedGamesNumber, g->rateAppPanelFirstAppearAfterLevel,
                   g->rateAppPanelShowFrequency);
}

void GameEndPermissions::IncreaseCompletedGames() {
    PlayerData* p = UserPreferences::Live();
    if (!p) return;
    p->completedGamesNumber = SaturatingAdd(p->completedGamesNumber, 1);
    UserPreferences::SaveLive();
}

bool GameEndPermissions::RequestRateAppPanel() {
    if (!CanRateAppBeShow() || !RateAppPanelThere()) return false;
    return CreatedAndAlive(kRateAppPanel);
}

void GameEndPermissions::ShowRateAppPanel() {
    if (RateAppPanelThere()) Templates::Instantiate(kRateAppPanel);
}

GameEndPermissions::AdsResult GameEndPermissions::RequestAd(bool /*won*/) {
    if (!CanAdBeShow(false) || !AdsController::InterstitialAdLoaded()) return {};
    AdsResult result;
    result.adDisplayed = ShowAd();
    result.adDiscountDisplayed = ShowDiscountPanel();
    return result;
}

GameEndPermissions::AdsResult GameEndPermissions::ShowRestartAd() {
    PlayerData* p = UserPreferences::Live();
    if (!p) return {};
    p->completedGamesNumber = SaturatingAdd(p->completedGamesNumber, 1);
    p->gameRestarts = SaturatingAdd(p->gameRestarts, 1);
    UserPreferences::SaveLive();
    AdsResult result;
    if (CanRestartAdBeShow()) result.adDisplayed = ShowAd();
    return result;
}

bool GameEndPermissions::ShowAd() {
    PlayerData* p = UserPreferences::Live();
    if (!p || p->adsDisabled_IAP) return false;
    if (!AdsController::InterstitialAdLoaded()) {
        YandexAnalyticsController::AdsAvailable("interstitial", "level_finish", "not_avaible");
        return false;
    }
    // Saved now, not with some later save: a player who quits during the advert would otherwise
    // lose the count, and the offer that comes with every few interstitials would slip.
    p->displayedInterstitialAdsNumber = SaturatingAdd(p->displayedInterstitialAdsNumber, 1);
    UserPreferences::SaveLive();
    if (AdsController* ads = AdsController::instance()) ads->ShowInterstitialAd();
    YandexAnalyticsController::AdsAvailable("interstitial", "level_finish", "success");
    return true;
}

bool GameEndPermissions::ShowDiscountPanel() {
    const PlayerData* p = UserPreferences::Live();
    const Globals* g = Cadence();
    if (!p || !g) return false;
    if (!MultipleOf(p->displayedInterstitialAdsNumber - g->showDiscountAdsAfter, g->showDiscountAdsRatio))
        return false;
    return CreatedAndAlive(kDiscountPanel);
}

}  // namespace vk
