#pragma once
// The time-limited offer to buy no-ads at a discount, created behind an interstitial. It lasts as
// long as the AdsDictountTimes entry for the offers made so far, and closes by its close button,
// the back key or the end of its countdown, raising GameActions::DiscountPanelClosed. When the
// player owns no-ads, or every offer has been made, it removes itself at once and says nothing.
#include <string>

#include "ads/AdsDictountTimes.h"
#include "menus/IBackAction.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class CanvasPanelAnimation;
class CountdownTimer;
class Text;

class UI_AdsDiscountPanel : public Component, public IBackAction {
    VK_COMPONENT(UI_AdsDiscountPanel)
public:
    static constexpr const char* kProductId = "vex_iap_discount_noads";
    static constexpr const char* kRegularProductId = "vex_iap_noads";

    Ref<CanvasPanelAnimation> panelAnimation;
    std::string discountTimesAsset = AdsDictountTimes::kAssetPath;
    AdsDictountTimes discountTimes;
    Ref<CountdownTimer> timer;
    Ref<Text> priceText;         // the discounted price
    Ref<Text> regularPriceText;  // the usual one, struck through by the art

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnBackAction() override;
    // The buy button: the discounted product through the store.
    void BuyDiscountedNoAds();
    bool removedAtOnce() const { return removedAtOnce_; }

    void Reflect(Reflector& r) override;

private:
    Routine Hide();
    void FillPrices();
    void OnNoAdsObtained();

    bool registered_ = false;
    bool removedAtOnce_ = false;
    bool closing_ = false;
    int noAdsHandler_ = 0;
};

}  // namespace vk
