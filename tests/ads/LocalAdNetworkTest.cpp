// The local ad network end to end through the ads facade: loads after a latency, fills or fails
// as its settings say, shows a real advert on screen, pays a rewarded one only when watched to its
// end, and keeps one advert of each kind loading at all times.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdsController.h"
#include "ads/LocalAdNetwork.h"
#include "ads/LocalAdvertView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudTestSupport.h"

using namespace vk;

namespace {

// Runs a LocalAdNetwork behind the AdsController and reads the outcome from four places: the
// loaded flags, the view on screen, the counters fed by the static events, and the ad-event log
// lines. SetUp fixes the latencies and rates, a test may then change them, and Start hands them to
// the network as it is built, so changes belong before Start. After that a test moves time on with
// Seconds and Frames. The raw pointers to network and controller are usable only from Start until
// the controller is destroyed.
struct LocalAdNetworkTest : test::HudFixture {
    LocalAdSettings settings;
    LocalAdNetwork* network = nullptr;
    AdsController* ads = nullptr;
    int rewards = 0, rewardedClosed = 0, interstitialClosed = 0;
    int rewardId = 0, rewardedClosedId = 0, interstitialClosedId = 0;

    void SetUp() override {
        settings.interstitialLoadSeconds = 1.0f;
        settings.rewardedLoadSeconds = 1.0f;
        settings.bannerLoadSeconds = 1.0f;
        // A fill rate of 1 with a failure rate of 0 leaves nothing to chance, so the tests can
        // count on exact times and exact event counts.
        settings.fillRate = 1.0f;
        settings.loadFailureRate = 0.0f;
        settings.interstitialCloseAfterSeconds = 3.0f;
        settings.rewardedWatchSeconds = 4.0f;
        HudFixture::SetUp();
        // The events are static and outlive this fixture, so the ids are kept for TearDown to take
        // the handlers off again.
        rewardId = AdsController::OnRewardedAdWatched.Add([this] { ++rewards; });
        rewardedClosedId = AdsController::OnRewardedAdClosed.Add([this] { ++rewardedClosed; });
        interstitialClosedId = AdsController::OnInterstitialAdClosed.Add([this] { ++interstitialClosed; });
    }
    // The handlers capture this fixture, so they must be gone before it is; a handler left behind
    // would write into a dead object when a later test raises the event.
    void TearDown() override {
        AdsController::OnRewardedAdWatched.Remove(rewardId);
        AdsController::OnRewardedAdClosed.Remove(rewardedClosedId);
        AdsController::OnInterstitialAdClosed.Remove(interstitialClosedId);
        // Auto-close is a static setting that the rewarded test switches on, so it is put back
        // here for whichever test runs next.
        LocalAdSettings::SetAutoClose(false);
        HudFixture::TearDown();
        // The factory set by Start also captures this fixture and must not be called after it.
        AdsController::SetProviderFactory(nullptr);
    }
    // The controller with the network as the test's settings say, started.
    void Start() {
        // The caller of the factory gets ownership of the network; the fixture keeps only a raw
        // pointer for looking inside it.
        AdsController::SetProviderFactory([this](Component& host) {
            auto p = std::make_unique<LocalAdNetwork>(host, settings);
            network = p.get();
            return p;
        });
        // The factory is in place before the controller is first asked for, so that the controller
        // can take its provider from it.
        ads = AdsController::instance();
        ads->PreInterstitialAdPrefab.clear();
        AdsController::InitializeAds();
    }
    // Builds the exact text of one log line: Line("banner", "shown", "game_room") gives "ad-event
    // kind=banner event=shown placement=game_room". A change to the log format has to be made here
    // too.
    static std::string Line(const char* kind, const char* event, const char* placement) {
        return std::string("ad-event kind=") + kind + " event=" + event + " placement=" + placement;
    }
};

}  // namespace

TEST_F(LocalAdNetworkTest, AdvertsAreReadyOnlyAfterTheirLatencyAndShowOnScreen) {
    LogCapture log;
    Start();
    EXPECT_FALSE(AdsController::InterstitialAdLoaded());
    EXPECT_FALSE(AdsController::RewardedAdLoaded());
    // With a latency of 1 s, 0.9 s is just short of it, and the further 0.2 s makes 1.1 s, just
    // past it.
    Seconds(0.9f);
    EXPECT_FALSE(AdsController::RewardedAdLoaded()) << "not before its latency";
    Seconds(0.2f);
    EXPECT_TRUE(AdsController::InterstitialAdLoaded());
    EXPECT_TRUE(AdsController::RewardedAdLoaded());
    EXPECT_EQ(log.Count(Line("interstitial", "requested", "level_finish")), 1);
    EXPECT_EQ(log.Count(Line("interstitial", "loaded", "level_finish")), 1);

    ads->ShowInterstitialAd();
    LocalAdvertView* view = network->Showing();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(runtime_->FindObjectsOfType<LocalAdvertView>().size(), 1u);
    EXPECT_FALSE(AdsController::InterstitialAdLoaded()) << "an advert on screen is used up";
    // One frame lets the view write its countdown. 0.02 s into a 3 s wait 2.98 s are left, and
    // "CLOSE IN 3" shows that the number is rounded up.
    Frames(1, 0.02f);
    auto* countdown = view->countdownText.get();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->text, "CLOSE IN 3");
    EXPECT_FALSE(view->closeButton->activeSelf()) << "no way out of an interstitial at first";
    // This goes past the hidden button straight to the view, so the refusal must come from Close
    // itself. The second that follows would reveal a close that was merely delayed.
    view->Close();
    Seconds(1.0f);
    EXPECT_EQ(network->Showing(), view) << "closing is refused while the countdown runs";
    // 0.02 + 1.0 + 2.1 = 3.12 s since the advert came up, just past the 3 s after which it may be
    // closed.
    Seconds(2.1f);
    EXPECT_TRUE(view->closeButton->activeSelf());
    EXPECT_EQ(interstitialClosed, 0);
    // Invoking the button's own click event proves that it is wired to the close, and the closed
    // event must be raised before the call returns.
    view->closeButton->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(interstitialClosed, 1);
    EXPECT_EQ(log.Count(Line("interstitial", "shown", "level_finish")), 1);
    EXPECT_EQ(log.Count(Line("interstitial", "closed", "level_finish")), 1);
    // The closed view is looked for only after a frame, which gives its destruction time to take
    // effect.
    Frames(1, 0.02f);
    EXPECT_EQ(runtime_->FindObjectsOfType<LocalAdvertView>().size(), 0u);
    // The count of 2 includes the request made at the start, so exactly one new request follows
    // the close.
    EXPECT_EQ(log.Count(Line("interstitial", "requested", "level_finish")), 2)
        << "the next one loads at once";
    Seconds(1.1f);
    EXPECT_TRUE(AdsController::InterstitialAdLoaded());
}

// The cases run one after another on the same controller, so each also depends on a new advert
// having been loaded after the one before it closed.
TEST_F(LocalAdNetworkTest, RewardedAdvertPaysOnlyWhenWatchedToItsEnd) {
    struct Case {
        const char* name;
        float closeAfter;  // seconds into the advert; a negative value lets it close by itself
        int rewards;
    };
    // The advert lasts 4 s: leaving at 2 s pays nothing, leaving at 4.5 s pays once, and so does
    // letting it close by itself.
    const Case cases[] = {
        {"closed early", 2.0f, 0}, {"closed after the end", 4.5f, 1}, {"closes by itself", -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalAdSettings::SetAutoClose(c.closeAfter < 0);
        // A new capture for each case keeps the expected counts of 1 free of the lines of earlier
        // cases.
        LogCapture log;
        // Only the first case starts the controller. In the later ones the 1.1 s below covers the
        // loading of the next advert.
        if (!ads) Start();
        Seconds(1.1f);
        ASSERT_TRUE(AdsController::RewardedAdLoaded());
        // The counters belong to the fixture and would otherwise carry over from the case before.
        rewards = rewardedClosed = 0;
        ads->ShowRewardedAd("skip_level");
        LocalAdvertView* view = network->Showing();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->closeButton->activeSelf()) << "a rewarded advert may be left at any time";
        if (c.closeAfter >= 0) {
            // The view is still there at 4.5 s because auto-close is off in this case, so Close
            // may be called on it.
            Seconds(c.closeAfter);
            view->Close();
        } else {
            // 4.1 s is just past the 4 s advert. The view has closed itself by then, so its
            // pointer is not used again.
            Seconds(4.1f);
        }
        EXPECT_EQ(rewards, c.rewards);
        // The closed event comes once in all three cases, paid or not, so it cannot serve as the
        // sign of a reward.
        EXPECT_EQ(rewardedClosed, 1);
        EXPECT_EQ(log.Count(Line("rewarded", "shown", "skip_level")), 1);
        EXPECT_EQ(log.Count(Line("rewarded", "rewarded", "skip_level")), c.rewards);
        EXPECT_EQ(log.Count(Line("rewarded", "closed", "skip_level")), 1);
        EXPECT_EQ(network->Showing(), nullptr);
    }
}

TEST_F(LocalAdNetworkTest, NoFillAndNetworkErrorsRetryAtOnceAndNeverPay) {
    struct Case {
        const char* mode;
        int code;
    };
    for (const Case& c :
         {Case{"no-fill", LocalAdNetwork::kNoFill}, Case{"fail", LocalAdNetwork::kNetworkError}}) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(settings.ApplyMode(c.mode));
        // The latencies are set again after the mode is applied, because the count of failures
        // below rests on them being 1 s.
        settings.rewardedLoadSeconds = settings.interstitialLoadSeconds = settings.bannerLoadSeconds = 1.0f;
        LogCapture log;
        Start();
        // Failures fall at about 1, 2 and 3 s, so 3.1 s holds three of them. A pause before a
        // retry would leave fewer.
        Seconds(3.1f);
        EXPECT_FALSE(AdsController::RewardedAdLoaded());
        EXPECT_FALSE(AdsController::InterstitialAdLoaded());
        EXPECT_EQ(log.Count(Line("rewarded", "failed", "-")), 3)
            << "one failure per latency, retried at once";
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "Interstitial Ad failed to load, error code: " + std::to_string(c.code)));
        ads->ShowRewardedAd("skip_level");
        EXPECT_EQ(network->Showing(), nullptr);
        EXPECT_EQ(rewards, 0);
        ads->ShowBannerAd();
        EXPECT_FALSE(network->BannerVisible()) << "no banner filled";
        // The network got its settings when it was built, so the next mode needs a new one. The
        // old controller is destroyed, given a frame to go, and the static state cleared before
        // Start runs again.
        runtime_->Destroy(&ads->gameObject());
        Frames(1, 0.02f);
        AdsController::ResetState();
    }
}

TEST_F(LocalAdNetworkTest, AnAdvertThatFailsToDisplayRaisesNoCloseAndLoadsAgain) {
    // This is set before Start, since the network is handed the settings there. Loading still
    // succeeds; only the display fails.
    settings.displayFailureRate = 1.0f;
    LogCapture log;
    Start();
    Seconds(1.1f);
    ASSERT_TRUE(AdsController::InterstitialAdLoaded());
    ads->ShowInterstitialAd();
    EXPECT_EQ(network->Showing(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Interstitial Ad failed to display, error code: -23"));
    EXPECT_EQ(log.Count(Line("interstitial", "failed", "level_finish")), 1);
    // 5 s is longer than both the 3 s close countdown and the 1 s reload, so a late close event
    // would be caught and the new advert has time to arrive.
    Seconds(5.0f);
    EXPECT_EQ(interstitialClosed, 0);
    EXPECT_TRUE(AdsController::InterstitialAdLoaded()) << "loaded again after the failure";
}

TEST_F(LocalAdNetworkTest, TheBannerWaitsForItsLoadAndHidesWhenDismissed) {
    LogCapture log;
    Start();
    // The banner is asked for before any time has passed, so the request has to be remembered
    // until the load is done.
    ads->ShowBannerAd();
    EXPECT_FALSE(network->BannerVisible());
    Seconds(1.1f);
    EXPECT_TRUE(network->BannerVisible()) << "asked for before it loaded, shown once it has";
    ads->DissmisBannerAd();
    // The second dismissal finds no banner up and must not add another closed line, which the
    // count of 1 below checks.
    ads->DissmisBannerAd();
    EXPECT_FALSE(network->BannerVisible());
    EXPECT_EQ(log.Count(Line("banner", "shown", "game_room")), 1);
    EXPECT_EQ(log.Count(Line("banner", "closed", "game_room")), 1);
}
