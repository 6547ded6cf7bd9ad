#pragma once
// A provider the test drives by hand: it says what is ready, records what it was asked, and raises
// its channels when the test says the network did something.
#include <string>
#include <vector>

#include "ads/IAdsController.h"

namespace vk::test {

class ScriptedAdsProvider final : public IAdsController {
public:
    bool interstitialReady = false;
    bool rewardedReady = false;
    std::vector<std::string> calls;

    bool InterstitialAdLoaded() const override { return interstitialReady; }
    bool RewardedAdLoaded() const override { return rewardedReady; }
    void Initialize() override { calls.push_back("Initialize"); }
    void Reconfigure(bool status) override {
        calls.push_back(status ? "Reconfigure(true)" : "Reconfigure(false)");
    }
    void ShowInterstitialAd() override { calls.push_back("ShowInterstitialAd"); }
    void ShowRewardedAd() override { calls.push_back("ShowRewardedAd"); }
    void ShowBannerAd() override { calls.push_back("ShowBannerAd"); }
    void DissmisBannerAd() override { calls.push_back("DissmisBannerAd"); }
    const char* ClassName() const override { return "ScriptedAdsProvider"; }
};

}  // namespace vk::test
