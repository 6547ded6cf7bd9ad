#pragma once
// The end-of-level advert policy: the end panels and the HUD's restart button ask it whether an
// interstitial (and after it the no-ads discount offer) is shown before they continue. Until the
// cadence counters and the interstitial placement exist it answers that nothing is due, so every
// caller continues at once; the callers already handle every answer.
//
//   auto result = GameEndPermissions::ShowRestartAd();
//   if (result.AdDisplayed()) ... restart after AdsController::AD_DELAY ... else restart now
namespace vk {

class GameEndPermissions {
public:
    struct AdsResult {
        bool adDisplayed = false;          // an interstitial was requested
        bool adDiscountDisplayed = false;  // the discount offer was created after it
        bool AdDisplayed() const { return adDisplayed; }
        bool AdDiscountDisplayed() const { return adDiscountDisplayed; }
    };

    // Next or restart on an end panel.
    static AdsResult RequestAd(bool won);
    // The HUD's restart button; restarts never bring the discount offer.
    static AdsResult ShowRestartAd();
};

}  // namespace vk
