/*
 * Pays coins for a rewarded advert watched from the main menu. Update polls whether an advert is
 * ready and sets the buttons to match; a press puts a handler on the shared OnRewardedAdWatched
 * event and shows the advert. The handler's id in rewardHandler_ ties request, payment and
 * destruction together, with zero meaning that nothing is pending.
 */
#include "ads/MainMenuRewardedAdController.h"

#include "ads/AdsController.h"
#include "core/Globals.h"
#include "menus/MenuSounds.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "profile/PlayerCurrency.h"

namespace vk {

VK_REGISTER_COMPONENT(MainMenuRewardedAdController);

void MainMenuRewardedAdController::Reflect(Reflector& r) {
    r.Field("refreshTime", refreshTime);
    r.Field("watchAdButtons", watchAdButtons);
    r.Method("RequestRewardedAd", [this] { RequestRewardedAd(); });
}

void MainMenuRewardedAdController::Start() {
    refreshTimer = 0.0f;
    RefreshButtons();
}

void MainMenuRewardedAdController::Update() {
    refreshTimer += Time::deltaTime();
    if (refreshTimer < refreshTime) return;
    refreshTimer = 0.0f;
    RefreshButtons();
}

void MainMenuRewardedAdController::OnDestroy() {
    ForgetReward();
}

void MainMenuRewardedAdController::RefreshButtons() {
    const bool ready = AdsController::RewardedAdLoaded();
    // Empty references in the list are skipped.
    for (const Ref<Button>& ref : watchAdButtons)
        if (Button* button = ref.get()) button->SetInteractable(ready);
}

void MainMenuRewardedAdController::RequestRewardedAd() {
    MenuSounds::PlayButton();
    AdsController* ads = AdsController::IsQuitting() ? nullptr : AdsController::instance();
    // Asked again at the press, because the buttons' state can be up to refreshTime seconds old.
    if (!ads || !ads->RewardedAdLoadedNow()) return;
    // One video pays once: an earlier request that never paid is forgotten.
    ForgetReward();
    // Added before the advert is shown, so a reward raised during that call is not missed.
    rewardHandler_ = AdsController::OnRewardedAdWatched.Add([this] { RewardedAdWatched(); });
    ads->ShowRewardedAd(kContext);
    if (Globals* globals = Globals::IsQuitting() ? nullptr : Globals::instance())
        globals->isInMainMenuClickedRewarded = true;
}

void MainMenuRewardedAdController::RewardedAdWatched() {
    // Taken off the shared event before paying, so a reward earned elsewhere later does not pay
    // here too.
    ForgetReward();
    const Globals* globals = Globals::IsQuitting() ? nullptr : Globals::instance();
    // Without a Globals object the prize falls back to 200.
    PlayerCurrency::AddMoney(globals ? globals->watchedAdPrize : 200);
    RefreshButtons();
}

void MainMenuRewardedAdController::ForgetReward() {
    // The id is cleared after removal, which makes repeated calls harmless.
    if (rewardHandler_) AdsController::OnRewardedAdWatched.Remove(rewardHandler_);
    rewardHandler_ = 0;
}

}  // namespace vk
