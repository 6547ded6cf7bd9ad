#pragma once
// The one facade every screen asks about adverts: whether one is ready, showing one, reporting
// each step to analytics, and relaying the provider's outcomes as static events.
//
// Rewarded adverts pay through one shared slot: a screen adds its handler just before it asks,
// and removes it inside the handler (and when it goes away), so one video pays one screen once.
//
//   rewardId_ = AdsController::OnRewardedAdWatched.Add([this] { GrantSkip(); });
//   AdsController::instance()->ShowRewardedAd("skip_level");
#include <functional>
#include <memory>
#include <string>

#include "ads/IAdsController.h"
#include "core/Singleton.h"
#include "platform/core/Routine.h"

namespace vk {

class AdsController : public Singleton<AdsController> {
    VK_COMPONENT(AdsController)
public:
    // Makes the provider; `host` runs its waiting routines.
    using ProviderFactory = std::function<std::unique_ptr<IAdsController>(Component& host)>;

    static constexpr float AD_DELAY = 1.5f;
    // The pre-interstitial panel goes this long after the interstitial was asked for.
    static constexpr float PRE_INTERSTITIAL_EXTRA = 0.15f;

    static inline thread_local Multicast<> OnRewardedAdWatched;
    static inline thread_local Multicast<> OnRewardedAdClosed;
    static inline thread_local Multicast<> OnRewardedAdStarted;
    static inline thread_local Multicast<> OnInterstitialAdClosed;
    static inline thread_local Multicast<> OnInterstitialAdOpen;

    std::unique_ptr<IAdsController> adsController;
    std::string lastRewardedAdContext;
    // Template shown for a moment before each interstitial; empty for none.
    std::string PreInterstitialAdPrefab = "Prefabs/UI/PreInterstitialPanel";

    // Which provider a new controller makes (tests). Unset: the local ad network, or no network
    // when its settings say "none".
    static void SetProviderFactory(ProviderFactory factory);

    void Awake() override;
    void Reflect(Reflector& r) override;

    bool RewardedAdLoadedNow() const { return adsController && adsController->RewardedAdLoaded(); }
    bool InterstitialAdLoadedNow() const { return adsController && adsController->InterstitialAdLoaded(); }
    void InitializeAdsNow();
    void ReconfigureNow(bool state);
    void ShowInterstitialAd();
    void ShowInterstitialPlacement();
    void ShowRewardedAd(const std::string& requestContext);
    void ShowBannerAd();
    void DissmisBannerAd();
    void PauseAudio();
    void ResumeAudio();

    // Static shorthands through the singleton; false / nothing when it is gone.
    static bool RewardedAdLoaded();
    static bool InterstitialAdLoaded();
    static void InitializeAds();
    static void Reconfigure(bool state);

protected:
    void OnSingletonDestroy() override;

private:
    void RewardedAdWatched();
    void RewardedAdClosed();
    void RewardedAdStarted();
    void InterstitialAdClosed();
    Routine InterstitialAfterPanel();

    int resumeOnRewardedClosed_ = 0;
    int resumeOnInterstitialClosed_ = 0;
};

}  // namespace vk
