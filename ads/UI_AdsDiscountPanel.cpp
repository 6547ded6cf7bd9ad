/*
 * Shows one timed no-ads offer and uses it up as it appears. Awake either withdraws the panel or
 * takes the next discount time, saves the new count, and listens for the purchase and the
 * countdown; Start then fills in the prices and fades in. The back key, the countdown and the
 * purchase all end in OnBackAction, which starts Hide and announces the closing. OnDestroy undoes
 * the registrations that outlive the panel.
 */
#include "ads/UI_AdsDiscountPanel.h"

#include "ads/CountdownTimer.h"
#include "audio/AudioController.h"
#include "core/GameActions.h"
#include "menus/BackManager.h"
#include "menus/CanvasPanelAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "profile/UserPreferences.h"
#include "store/BuyIap.h"
#include "store/IAPController.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_AdsDiscountPanel);

void UI_AdsDiscountPanel::Reflect(Reflector& r) {
    r.Field("discountTimesAsset", discountTimesAsset);
    r.Field("timer", timer);
    r.Field("priceText", priceText);
    r.Field("regularPriceText", regularPriceText);
    r.Method("OnBackAction", [this] { OnBackAction(); });
    r.Method("BuyDiscountedNoAds", [this] { BuyDiscountedNoAds(); });
}

void UI_AdsDiscountPanel::Awake() {
    PlayerData* profile = UserPreferences::Live();
    discountTimes = AdsDictountTimes::Load(discountTimesAsset);
    if (!profile || profile->adsDisabled_IAP ||
        !discountTimes.DiscountTimeExists(profile->displayedAdsDiscounts)) {
        // Start and OnBackAction test this flag, so a withdrawn panel neither fades in nor raises
        // DiscountPanelClosed.
        removedAtOnce_ = true;
        Runtime::Current().Destroy(&gameObject());
        return;
    }
    panelAnimation = Ref<CanvasPanelAnimation>::From(gameObject().GetComponent<CanvasPanelAnimation>());
    if (!BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) registered_ = back->RegisterObject(this);
    // The count of offers made so far picks the time, so it is read before the increment. On the
    // first offer entry 0 is used and 1 is saved; the offer counts as made whether or not the
    // player buys.
    const int seconds = discountTimes.GetDiscountTime(profile->displayedAdsDiscounts);
    profile->displayedAdsDiscounts = SaturatingAdd(profile->displayedAdsDiscounts, 1);
    UserPreferences::SaveLive();
    // Bought from this panel (or anywhere) while it is up: nothing left to offer.
    noAdsHandler_ = GameActions::NoAdsIAPObtained.Add([this] { OnNoAdsObtained(); });
    if (CountdownTimer* countdown = timer.get()) {
        // Registered before the countdown starts, so that even an immediate finish is heard.
        countdown->OnCountdownFinished.Register(this, &UI_AdsDiscountPanel::OnBackAction);
        countdown->InitializeCountdown(seconds);
    }
}

void UI_AdsDiscountPanel::Start() {
    if (removedAtOnce_) return;
    FillPrices();
    if (panelAnimation) panelAnimation->FadeIn();
}

void UI_AdsDiscountPanel::FillPrices() {
    IAPController* store = IAPController::Find();
    // Without a store the texts keep what they already show.
    if (!store) return;
    if (priceText) priceText->SetText(store->GetProductLocalizedPriceString(kProductId));
    if (regularPriceText) regularPriceText->SetText(store->GetProductLocalizedPriceString(kRegularProductId));
}

void UI_AdsDiscountPanel::BuyDiscountedNoAds() {
    // OnBackAction turns interaction off, so a press during the closing buys nothing.
    if (panelAnimation && !panelAnimation->Interactable()) return;
    BuyIap::BuyIapRequest(kProductId);
}

void UI_AdsDiscountPanel::OnNoAdsObtained() {
    OnBackAction();
}

void UI_AdsDiscountPanel::OnBackAction() {
    // Several routes can ask to close, and closing_ lets the first one through alone.
    if (removedAtOnce_ || closing_ || isDestroyed()) return;
    // A request made while the panel is not interactable is dropped rather than queued. closing_
    // is still false then, so a later request can succeed.
    if (panelAnimation && !panelAnimation->Interactable()) return;
    closing_ = true;
    if (!AudioController::IsQuitting())
        if (AudioController* audio = AudioController::instance()) audio->Play("snd_button");
    if (panelAnimation) panelAnimation->SetInteractable(false);
    if (CountdownTimer* countdown = timer.get())
        countdown->OnCountdownFinished.Unregister(this, &UI_AdsDiscountPanel::OnBackAction);
    // Hide waits 0.1 real seconds before it fades, so listeners of DiscountPanelClosed run while
    // the panel is still on screen.
    StartRoutine(Hide());
    GameActions::DiscountPanelClosed.Invoke();
}

Routine UI_AdsDiscountPanel::Hide() {
    co_await Wait::RealSeconds(0.1);
    if (CanvasPanelAnimation* animation = panelAnimation.get()) {
        // Set before the fade starts, since on this path removing the panel is left to the
        // animation.
        animation->destroyOnHide = true;
        animation->FadeOut();
    } else {
        Runtime::Current().Destroy(&gameObject());
    }
}

void UI_AdsDiscountPanel::OnDestroy() {
    // The handler captures this panel, so it must not stay on the event after the panel is gone. A
    // withdrawn panel added none and skips both removals.
    if (noAdsHandler_) GameActions::NoAdsIAPObtained.Remove(noAdsHandler_);
    noAdsHandler_ = 0;
    if (registered_ && !BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    registered_ = false;
}

}  // namespace vk
