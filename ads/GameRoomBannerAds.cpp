/*
 * Asks the ads facade for a banner after a short delay and has it dismissed on several game
 * events. OnEnable adds the handlers and OnDisable removes them by their stored ids, so the two
 * must stay paired. Scene changes do not hide the banner directly: they set a flag that OnDisable
 * reads.
 */
#include "ads/GameRoomBannerAds.h"

#include "ads/AdsController.h"
#include "core/GameActions.h"
#include "menus/LoadingCanvasController.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "profile/UserPreferences.h"

namespace vk {

VK_REGISTER_COMPONENT(GameRoomBannerAds);

void GameRoomBannerAds::Reflect(Reflector& r) {
    r.Field("GameRoomScene", GameRoomScene);
    r.Field("hideOnDisable", hideOnDisable);
}

void GameRoomBannerAds::HideBanner() {
    if (AdsController::IsQuitting()) return;
    if (AdsController* ads = AdsController::instance()) ads->DissmisBannerAd();
}

void GameRoomBannerAds::OnEnable() {
    rateHandler_ = GameActions::RateAppPanelCreated.Add(&GameRoomBannerAds::HideBanner);
    worldHandler_ = GameActions::OnWorldBegin.Add(&GameRoomBannerAds::HideBanner);
    noAdsHandler_ = GameActions::NoAdsIAPObtained.Add(&GameRoomBannerAds::HideBanner);
    // The flag sticks: once another scene's name has been seen, a later change to GameRoomScene
    // does not clear it.
    sceneHandler_ = LoadingCanvasController::OnSceneChange.Add(
        [this](const std::string& name) { hideOnDisable = hideOnDisable || name != GameRoomScene; });
}

void GameRoomBannerAds::Start() {
    const PlayerData* profile = UserPreferences::Live();
    // A missing profile does not hold the banner back; only a recorded purchase does.
    if (profile && profile->adsDisabled_IAP) return;
    StartRoutine(ShowAfterDelay());
}

Routine GameRoomBannerAds::ShowAfterDelay() {
    co_await Wait::Seconds(kShowDelay);
    // Bought during the wait: the banner stays away.
    const PlayerData* profile = UserPreferences::Live();
    if (profile && profile->adsDisabled_IAP) co_return;
    if (AdsController::IsQuitting()) co_return;
    if (AdsController* ads = AdsController::instance()) ads->ShowBannerAd();
}

void GameRoomBannerAds::OnDisable() {
    // If no other scene was announced and the field was not set beforehand, disabling this
    // component leaves the banner up.
    if (hideOnDisable) HideBanner();
    GameActions::RateAppPanelCreated.Remove(rateHandler_);
    GameActions::OnWorldBegin.Remove(worldHandler_);
    GameActions::NoAdsIAPObtained.Remove(noAdsHandler_);
    LoadingCanvasController::OnSceneChange.Remove(sceneHandler_);
}

}  // namespace vk
