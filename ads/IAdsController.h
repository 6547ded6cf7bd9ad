#pragma once
// An advertising provider behind the ads facade. Its channels report what the network did; the
// facade relays them as its static events.
#include "core/Subject.h"

namespace vk {

class IAdsController {
public:
    virtual ~IAdsController() = default;
    Observable::Subject<> OnRewarededAdWatched;
    Observable::Subject<> OnRewardedAdClosed;
    Observable::Subject<> OnRewardedAdStarted;
    Observable::Subject<> OnInterstitialAdClosed;
    virtual bool InterstitialAdLoaded() const = 0;
    virtual bool RewardedAdLoaded() const = 0;
    virtual void Initialize() = 0;
    virtual void Reconfigure(bool status) = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void ShowRewardedAd() = 0;
    virtual void ShowBannerAd() = 0;
    virtual void DissmisBannerAd() = 0;
    // For the log line naming the provider in use.
    virtual const char* ClassName() const = 0;
};

// A provider without any ad network: nothing is ever ready and every operation does nothing.
class NullAdsController final : public IAdsController {
public:
    bool InterstitialAdLoaded() const override { return false; }
    bool RewardedAdLoaded() const override { return false; }
    void Initialize() override {}
    void Reconfigure(bool) override {}
    void ShowInterstitialAd() override {}
    void ShowRewardedAd() override {}
    void ShowBannerAd() override {}
    void DissmisBannerAd() override {}
    const char* ClassName() const override { return "NullAdsController"; }
};

}  // namespace vk
