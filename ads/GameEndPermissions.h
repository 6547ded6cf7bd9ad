#pragma once
// The end-of-level advert policy: from the profile's counters and the cadences in Globals it
// decides when a level's end brings an interstitial, the rate-app panel or the no-ads discount
// offer. The end panels and the HUD's restart button ask it and go on by its answer:
//
//   auto result = GameEndPermissions::RequestAd(won);
//   if (!result.AdDisplayed()) ... go on now
//   else if (result.AdDiscountDisplayed()) ... go on at GameActions::DiscountPanelClosed
//   else ... go on after AdsController::AD_DELAY
namespace vk {

class GameEndPermissions {
public:
    static constexpr const char* kRateAppPanel = "Prefabs/UI/RateAppPanel";
    static constexpr const char* kDiscountPanel = "Prefabs/UI/UI_NoAdsPanel";

    struct AdsResult {
        bool adDisplayed = false;          // an interstitial was requested
        bool adDiscountDisplayed = false;  // the discount offer is on screen behind it
        bool AdDisplayed() const { return adDisplayed; }
        bool AdDiscountDisplayed() const { return adDiscountDisplayed; }
    };

    // A count c matches start s and frequency f when c - s >= 0 and is a multiple of f, with the
    // truncated remainder: f = -1 matches every count from s on, f = 0 only c = s.
    static bool Matches(int count, int start, int frequency);

    static void IncreaseCompletedGames();
    static bool RequestRateAppPanel();
    // Next or restart on an end panel.
    static AdsResult RequestAd(bool won);
    // The HUD's restart button; restarts never bring the discount offer.
    static AdsResult ShowRestartAd();

    static bool CanAdBeShow(bool won);
    static bool CanRestartAdBeShow();
    static bool CanRateAppBeShow();
    static bool ShowAd();
    // True when the offer was created and is still up (it removes itself at once when the
    // player owns no-ads or every offer has been made).
    static bool ShowDiscountPanel();
    static void ShowRateAppPanel();
};

}  // namespace vk
