// The ads facade: what it asks the provider, what it reports, and how one earned reward reaches
// the screens that asked for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "menus/CanvasPanelAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/ads/AdsTestSupport.h"
#include "tests/hud/HudTestSupport.h"

using namespace vk;

namespace {

constexpr const char* kAvailable = "video_ads_available";
constexpr const char* kStarted = "video_ads_started";
constexpr const char* kWatched = "video_ads_watch";

// Builds the whole expected line, so key order and spacing must match the log exactly. The
// connection is fixed at true.
std::string Report(const char* event, const char* type, const std::string& placement, const char* result) {
    return std::string("[ANALYTICS] ") + event + " {\"ad_type\":\"" + type + "\",\"placement\":\"" +
           placement + "\",\"result\":\"" + result + "\",\"connection\":true}";
}

// The analytics lines in the order they were logged.
std::vector<std::string> Reports(const LogCapture& log) {
    std::vector<std::string> out;
    // rfind from position 0 is a prefix test: only lines that begin with this text are kept.
    for (const LogLine& line : log.Lines())
        if (line.text.rfind("[ANALYTICS] video_ads", 0) == 0) out.push_back(line.text);
    return out;
}

// Puts a scripted provider behind the real controller. The controller's side owns the provider;
// the pointer kept here is only for driving it and is dead once that controller is gone.
struct AdsControllerTest : test::HudFixture {
    test::ScriptedAdsProvider* provider = nullptr;
    AdsController* ads = nullptr;

    void SetUp() override {
        // Set before the base set-up, so that a controller created there already gets the scripted
        // provider.
        AdsController::SetProviderFactory([this](Component&) {
            auto p = std::make_unique<test::ScriptedAdsProvider>();
            provider = p.get();
            return p;
        });
        HudFixture::SetUp();
        ads = AdsController::instance();
        ASSERT_NE(provider, nullptr);
    }
    void TearDown() override {
        HudFixture::TearDown();
        // The factory captures this fixture, so it must not outlive it.
        AdsController::SetProviderFactory(nullptr);
    }
};

}  // namespace

// Swaps the factory, destroys the fixture's controller and lets a frame pass so that it is really
// gone. ResetState then allows instance() to build a second one with the new factory. The log
// capture starts before all this, so the naming line is counted for the new controller only.
TEST_F(AdsControllerTest, ANewControllerNamesItsProviderAndStartsItOnlyWhenAsked) {
    AdsController::SetProviderFactory([](Component&) { return std::make_unique<NullAdsController>(); });
    LogCapture log;
    runtime_->Destroy(&ads->gameObject());
    Frames(1, 0.02f);
    AdsController::ResetState();
    AdsController* plain = AdsController::instance();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(log.Count("Quorvane: Initializing Ads Controller Of Type: NullAdsController"), 1);
    EXPECT_FALSE(AdsController::RewardedAdLoaded());
    EXPECT_FALSE(AdsController::InterstitialAdLoaded());
    provider = nullptr;  // went with the first controller
}

TEST_F(AdsControllerTest, RewardedAdvertPaysEveryScreenSubscribedOnceAndOnlyWhenOneWasReady) {
    int first = 0, second = 0;
    const int a = AdsController::OnRewardedAdWatched.Add([&] { ++first; });
    const int b = AdsController::OnRewardedAdWatched.Add([&] { ++second; });
    {
        // With nothing ready there is one report and no call to the provider, though the context
        // is remembered all the same. The spelling "not_avaible" is the value really sent, so it
        // must stay.
        LogCapture log;
        ads->ShowRewardedAd("skip_level");
        EXPECT_EQ(ads->lastRewardedAdContext, "skip_level");
        EXPECT_TRUE(provider->calls.empty()) << "nothing ready, nothing shown";
        EXPECT_EQ(Reports(log),
                  std::vector<std::string>{Report(kAvailable, "rewarded", "skip_level", "not_avaible")});
        EXPECT_EQ(first + second, 0);
    }
    provider->rewardedReady = true;
    LogCapture log;
    ads->ShowRewardedAd("get_triple_stars");
    EXPECT_EQ(provider->calls, std::vector<std::string>{"ShowRewardedAd"});
    // The test plays the network here: the reward is raised first and the closing second, and the
    // closing must add neither a second payment nor another report.
    provider->OnRewarededAdWatched.Rise();
    provider->OnRewardedAdClosed.Rise();  // closing after the reward only closes
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1) << "two subscribed screens both hear one reward";
    EXPECT_EQ(Reports(log),
              (std::vector<std::string>{Report(kAvailable, "rewarded", "get_triple_stars", "success"),
                                        Report(kStarted, "rewarded", "get_triple_stars", "start"),
                                        Report(kWatched, "rewarded", "get_triple_stars", "watched")}));
    // The channels are static and the handlers refer to locals of this test, so they must be
    // removed before it returns.
    AdsController::OnRewardedAdWatched.Remove(a);
    AdsController::OnRewardedAdWatched.Remove(b);
}

// First with the panel, where the advert waits, then without it, where it comes within the call.
// The times add up around AD_DELAY: one frame of 0.02 s and AD_DELAY - 0.1 s end 0.08 s short of
// it, 0.12 s more ends 0.04 s past it, and the last 0.2 s goes beyond the panel's extra 0.15 s.
TEST_F(AdsControllerTest, InterstitialWaitsForThePreInterstitialPanelOrComesAtOnce) {
    provider->interstitialReady = true;
    int opened = 0, closed = 0;
    const int o = AdsController::OnInterstitialAdOpen.Add([&] { ++opened; });
    const int c = AdsController::OnInterstitialAdClosed.Add([&] { ++closed; });
    auto panels = [this] { return runtime_->FindObjectsOfType<CanvasPanelAnimation>(true).size(); };

    ads->ShowInterstitialAd();
    Frames(1, 0.02f);
    EXPECT_EQ(panels(), 1u) << "the pre-interstitial panel is up";
    EXPECT_TRUE(provider->calls.empty());
    Seconds(AdsController::AD_DELAY - 0.1f);
    EXPECT_TRUE(provider->calls.empty()) << "not before AD_DELAY";
    Seconds(0.12f);
    EXPECT_EQ(provider->calls, std::vector<std::string>{"ShowInterstitialAd"});
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(panels(), 1u) << "the panel stays 0.15 s longer";
    Seconds(0.2f);
    EXPECT_EQ(panels(), 0u);

    // Capturing starts only now, so the reports of the first advert are not in the comparison
    // below. An interstitial sends no availability report here, only start and watched.
    LogCapture log;
    ads->PreInterstitialAdPrefab.clear();
    ads->ShowInterstitialAd();
    EXPECT_EQ(provider->calls.size(), 2u) << "without a panel, at once";
    EXPECT_EQ(opened, 2);
    provider->OnInterstitialAdClosed.Rise();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Reports(log),
              (std::vector<std::string>{Report(kStarted, "interstitial", "level_finish", "start"),
                                        Report(kWatched, "interstitial", "level_finish", "watched")}));
    AdsController::OnInterstitialAdOpen.Remove(o);
    AdsController::OnInterstitialAdClosed.Remove(c);
}

// The provider never said a banner was ready, yet availability is reported as a success. The
// reports are compared after both calls, so the test fixes their order but not which call sends
// which.
TEST_F(AdsControllerTest, BannerSendsItsThreeReportsEvenWithNothingToShow) {
    LogCapture log;
    ads->ShowBannerAd();
    ads->DissmisBannerAd();
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"ShowBannerAd", "DissmisBannerAd"}));
    EXPECT_EQ(Reports(log), (std::vector<std::string>{Report(kAvailable, "banner", "game_room", "success"),
                                                      Report(kStarted, "banner", "game_room", "start"),
                                                      Report(kWatched, "banner", "game_room", "watched")}));
}

// Set-up alone must leave the provider untouched. The two static calls are then passed on in
// order, with the consent status unchanged.
TEST_F(AdsControllerTest, NothingIsAskedOfTheNetworkBeforeConsentAndConsentCallsReachIt) {
    EXPECT_TRUE(provider->calls.empty());
    AdsController::InitializeAds();
    AdsController::Reconfigure(false);
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"Initialize", "Reconfigure(false)"}));
}
