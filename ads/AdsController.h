#pragma once
// The one facade every screen asks about adverts. Until the ad network arrives it runs on the
// provider without a network, so nothing is ever ready to show.
#include <memory>
#include <string>

#include "ads/IAdsController.h"
#include "core/Singleton.h"

namespace vk {

class AdsController : public Singleton<AdsController> {
    VK_COMPONENT(AdsController)
public:
    static constexpr float AD_DELAY = 1.5f;

    static inline thread_local Multicast<> OnRewardedAdWatched;
    static inline thread_local Multicast<> OnRewardedAdClosed;
    static inline thread_local Multicast<> OnRewardedAdStarted;
    static inline thread_local Multicast<> OnInterstitialAdClosed;
    static inline thread_local Multicast<> OnInterstitialAdOpen;

    std::string lastRewardedAdContext;

    void Awake() override;

    bool RewardedAdLoadedNow() const { return provider_ && provider_->RewardedAdLoaded(); }
    bool InterstitialAdLoadedNow() const { return provider_ && provider_->InterstitialAdLoaded(); }
    void InitializeAdsNow();
    void ReconfigureNow(bool state);
    void ShowRewardedAd(const std::string& requestContext);
    void ShowInterstitialAd();

    // Static shorthands through the singleton; false / nothing when it is gone.
    static bool RewardedAdLoaded();
    static bool InterstitialAdLoaded();
    static void InitializeAds();
    static void Reconfigure(bool state);

private:
    std::unique_ptr<IAdsController> provider_;
};

}  // namespace vk
