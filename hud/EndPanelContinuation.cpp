/*
 * Picks one of three routes to a stored callback and lets the first to arrive run it. The direct
 * call, the closed event, the delay and the poll all end in Continue, where done_ turns later
 * arrivals away.
 */
#include "hud/EndPanelContinuation.h"

#include "ads/AdsController.h"
#include "ads/UI_AdsDiscountPanel.h"
#include "core/GameActions.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace vk {

namespace {
constexpr float kOfferPollInterval = 0.5f;
}

void EndPanelContinuation::Run(Component& owner, GameEndPermissions::AdsResult ad,
                               std::function<void()> next) {
    if (started_) return;
    started_ = true;
    next_ = std::move(next);
    if (!ad.AdDisplayed()) {
        Continue();
    } else if (ad.AdDiscountDisplayed()) {
        discountHandler_ = GameActions::DiscountPanelClosed.Add([this] { Continue(); });
        owner.StartRoutine(WhileOfferOpen());
    } else {
        owner.StartRoutine(AfterDelay());
    }
}

void EndPanelContinuation::Cancel() {
    // Zero means no handler is held, so Continue, the panel and the destructor can each call this
    // in turn.
    if (discountHandler_) GameActions::DiscountPanelClosed.Remove(discountHandler_);
    discountHandler_ = 0;
}

void EndPanelContinuation::Continue() {
    if (done_) return;
    // Set before next_ runs, so a callback that leads back here does nothing.
    done_ = true;
    Cancel();
    if (next_) next_();
}

Routine EndPanelContinuation::AfterDelay() {
    co_await Wait::Seconds(AdsController::AD_DELAY);
    Continue();
}

Routine EndPanelContinuation::WhileOfferOpen() {
    // The offer sits behind the interstitial; give it the advert's time to appear first.
    co_await Wait::Seconds(AdsController::AD_DELAY);
    // done_ ends the polling when the closed event came first.
    while (!done_ && Runtime::Current().FindObjectOfType<UI_AdsDiscountPanel>(true))
        co_await Wait::RealSeconds(kOfferPollInterval);
    Continue();
}

}  // namespace vk
