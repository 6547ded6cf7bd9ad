// The end-of-level advert policy against a profile: which finished games and restarts bring an
// interstitial, when the discount offer comes with one, the rate-app cadence, and that owning
// no-ads silences all of it. The interstitial is always ready here unless a case says otherwise.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/CountdownTimer.h"
#include "ads/GameEndPermissions.h"
#include "ads/UI_AdsDiscountPanel.h"
#include "core/GameActions.h"
#include "menus/CanvasPanelAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Templates.h"
#include "platform/ui/Text.h"
#include "tests/ads/AdsTestSupport.h"
#include "tests/hud/HudTestSupport.h"

using namespace vk;

namespace {

// Runs the policy against the fixture's profile with a provider that is ready from the start.
// Clearing the pre-interstitial panel makes adverts reach the provider within the call, so they
// can be counted without letting time run.
struct GameEndPermissionsTest : test::HudFixture {
    test::ScriptedAdsProvider* provider = nullptr;
    int offersClosed = 0;
    int closedId = 0;

    void SetUp() override {
        AdsController::SetProviderFactory([this](Component&) {
            auto p = std::make_unique<test::ScriptedAdsProvider>();
            p->interstitialReady = true;
            provider = p.get();
            return p;
        });
        HudFixture::SetUp();
        AdsController::instance()->PreInterstitialAdPrefab.clear();
        closedId = GameActions::DiscountPanelClosed.Add([this] { ++offersClosed; });
    }
    void TearDown() override {
        // Removed before the base tear-down, so offers that go down with the scene are not
        // counted.
        GameActions::DiscountPanelClosed.Remove(closedId);
        HudFixture::TearDown();
        AdsController::SetProviderFactory(nullptr);
    }
    PlayerData& Profile() { return prefs_->playerData; }
    size_t Offers() { return runtime_->FindObjectsOfType<UI_AdsDiscountPanel>().size(); }
    int Interstitials() {
        int n = 0;
        for (const auto& c : provider->calls) n += c == "ShowInterstitialAd";
        return n;
    }
    // Destroys the offers directly instead of closing them as a player would; the frame is needed
    // for the destruction to take effect before the next count.
    void CloseOffers() {
        for (auto* offer : runtime_->FindObjectsOfType<UI_AdsDiscountPanel>())
            runtime_->Destroy(&offer->gameObject());
        Frames(1, 0.02f);
    }
};

}  // namespace

// A count matches from the start on, when its distance from the start divides by the frequency: 8
// from 5 every 3 gives 3 % 3 = 0. Counts below the start never match, even when the remainder is
// 0, as for -1, where -6 % 3 = 0. A frequency of 0 matches the start alone, and -1 matches 7
// because 2 % -1 = 0.
TEST_F(GameEndPermissionsTest, CadenceMatchesFromItsStartEveryFrequencyWithTheTruncatedRemainder) {
    struct Case {
        int count, start, frequency;
        bool matches;
    };
    const Case cases[] = {{5, 5, 3, true},   {8, 5, 3, true},   {6, 5, 3, false},  {4, 5, 3, false},
                          {-1, 5, 3, false}, {7, 5, -1, true},  {4, 5, -1, false}, {5, 5, 0, true},
                          {6, 5, 0, false},  {29, 9, 20, true}, {19, 9, 20, false}};
    for (const Case& c : cases)
        EXPECT_EQ(GameEndPermissions::Matches(c.count, c.start, c.frequency), c.matches)
            << c.count << " from " << c.start << " every " << c.frequency;
}

// Plays 14 finished games in a row. Interstitials fall on 5, 8, 11 and 14; the one at game 11 is
// the third, so it alone brings the offer. Each offer is removed before the next game, so the
// count of open offers speaks for that game only.
TEST_F(GameEndPermissionsTest, FinishedGamesBringInterstitialsFromTheFifthEveryThirdAndTheOfferWithTheThird) {
    std::vector<int> adsAt, offersAt;
    for (int game = 1; game <= 14; ++game) {
        GameEndPermissions::IncreaseCompletedGames();
        const auto result = GameEndPermissions::RequestAd(true);
        if (result.AdDisplayed()) adsAt.push_back(game);
        if (result.AdDiscountDisplayed()) offersAt.push_back(game);
        EXPECT_EQ(Offers(), result.AdDiscountDisplayed() ? 1u : 0u) << game;
        CloseOffers();
    }
    EXPECT_EQ(adsAt, (std::vector<int>{5, 8, 11, 14}));
    EXPECT_EQ(offersAt, std::vector<int>{11}) << "the third interstitial brings the offer";
    EXPECT_EQ(Interstitials(), 4);
    EXPECT_EQ(Profile().completedGamesNumber, 14);
    EXPECT_EQ(Profile().displayedInterstitialAdsNumber, 4);
    EXPECT_EQ(Profile().displayedAdsDiscounts, 1);
    // Reads the profile back from the file, since the counters in memory would look right even if
    // nothing had been saved.
    const PlayerData saved = prefs_->LoadFromFile();
    EXPECT_EQ(saved.displayedInterstitialAdsNumber, 4) << "the count is on disk, not only in memory";
    EXPECT_EQ(saved.completedGamesNumber, 14);
}

// Starts with two interstitials shown, so the one at restart 3 is the third and would bring the
// offer after a finished level. Nine restarts also take the finished games from 10 to 19.
TEST_F(GameEndPermissionsTest, RestartsCountAsGamesAndEveryThirdBringsAnInterstitialButNeverTheOffer) {
    Profile().completedGamesNumber = 10;
    Profile().displayedInterstitialAdsNumber = 2;  // the next one would bring the offer after a level
    std::vector<int> adsAt;
    for (int restart = 1; restart <= 9; ++restart) {
        const auto result = GameEndPermissions::ShowRestartAd();
        if (result.AdDisplayed()) adsAt.push_back(restart);
        EXPECT_FALSE(result.AdDiscountDisplayed());
    }
    EXPECT_EQ(adsAt, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(Offers(), 0u);
    EXPECT_EQ(Profile().completedGamesNumber, 19);
    EXPECT_EQ(Profile().gameRestarts, 9);

    // The next restart is the third, so its own cadence is met; only the low number of finished
    // games holds the advert back.
    Profile().completedGamesNumber = 2;  // too few games yet
    Profile().gameRestarts = 2;
    EXPECT_FALSE(GameEndPermissions::ShowRestartAd().AdDisplayed());
}

// A profile whose counters are at the top of their range (a player of many years, or a file set so
// by hand) keeps them there: each wrapped to a large negative number that the next start refused.
TEST_F(GameEndPermissionsTest, CountersAtTheTopOfTheirRangeStayThere) {
    // One more step past the largest int would be signed overflow, so each counter has to stop
    // before adding. The restart steps both the games and the restarts.
    const int top = std::numeric_limits<int>::max();
    Profile().completedGamesNumber = top;
    Profile().gameRestarts = top;
    Profile().displayedInterstitialAdsNumber = top;
    GameEndPermissions::IncreaseCompletedGames();
    GameEndPermissions::ShowRestartAd();
    // Called directly, so the advert count is stepped whatever the restart cadence decides.
    GameEndPermissions::ShowAd();
    EXPECT_EQ(Profile().completedGamesNumber, top);
    EXPECT_EQ(Profile().gameRestarts, top);
    EXPECT_EQ(Profile().displayedInterstitialAdsNumber, top);
    LogCapture log;
    const PlayerData saved = prefs_->LoadFromFile();
    EXPECT_EQ(saved.completedGamesNumber, top) << "saved as it is and read back clean";
    // An error logged during loading would mean the loader refused a value that the game itself
    // had saved.
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// Two separate reasons for silence. First the cadence is met at game 5 but no advert is ready;
// then adverts are ready but no-ads is owned.
TEST_F(GameEndPermissionsTest, OwningNoAdsOrHavingNoAdvertReadyMeansNothingIsShown) {
    LogCapture log;
    provider->interstitialReady = false;
    Profile().completedGamesNumber = 5;
    EXPECT_FALSE(GameEndPermissions::RequestAd(true).AdDisplayed());
    EXPECT_EQ(log.Count("[ADS] video_ads_available"), 0) << "the gate checks readiness without a report";
    EXPECT_FALSE(GameEndPermissions::ShowAd());
    EXPECT_EQ(log.Count("[ADS] video_ads_available"), 1) << "ShowAd itself reports not_avaible";

    provider->interstitialReady = true;
    Profile().adsDisabled_IAP = true;
    // These are games at which the cadence would bring an interstitial. Both counters are set anew
    // in each round, because a restart steps them.
    for (int games : {5, 8, 11}) {
        Profile().completedGamesNumber = games;
        Profile().gameRestarts = 2;  // the next restart is the third
        const auto end = GameEndPermissions::RequestAd(false);
        const auto restart = GameEndPermissions::ShowRestartAd();
        EXPECT_FALSE(end.AdDisplayed() || end.AdDiscountDisplayed() || restart.AdDisplayed()) << games;
    }
    EXPECT_EQ(Interstitials(), 0);
}

// The same start and frequency rule with 9 and 20: 9 matches, 10 does not, 29 = 9 + 20 does. Once
// the player has rated, the same counts give nothing.
TEST_F(GameEndPermissionsTest, RateAppComesAtNineThenEveryTwentyUntilThePlayerRated) {
    struct Case {
        int games;
        bool rated, expected;
    };
    const Case cases[] = {{8, false, false}, {9, false, true}, {10, false, false},
                          {29, false, true}, {9, true, false}, {29, true, false}};
    for (const Case& c : cases) {
        Profile().completedGamesNumber = c.games;
        Profile().gameRated = c.rated;
        EXPECT_EQ(GameEndPermissions::CanRateAppBeShow(), c.expected) << c.games << (c.rated ? " rated" : "");
    }
}

TEST_F(GameEndPermissionsTest, TheOfferRemovesItselfSilentlyWhenNoAdsIsOwnedOrEveryOfferWasMade) {
    struct Case {
        const char* name;
        bool owned;
        int shownBefore;
        bool stays;
    };
    // The limit is taken from the loaded list, so the cases follow the asset when offers are added
    // or removed. An empty list would make the "last offer" case start at -1, hence the assertion.
    const int offers = static_cast<int>(AdsDictountTimes::Load().discountsTimes.size());
    ASSERT_GT(offers, 0);
    const Case cases[] = {{"first offer", false, 0, true},
                          {"last offer", false, offers - 1, true},
                          {"every offer made", false, offers, false},
                          {"no-ads owned", true, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile().adsDisabled_IAP = c.owned;
        Profile().displayedAdsDiscounts = c.shownBefore;
        // Two adverts shown and five games finished make the next request bring the third
        // interstitial, so an offer is due in every case and only ownership or the index can stop
        // it.
        Profile().displayedInterstitialAdsNumber = 2;
        Profile().completedGamesNumber = 5;
        offersClosed = 0;
        const auto result = GameEndPermissions::RequestAd(true);
        EXPECT_EQ(result.AdDiscountDisplayed(), c.stays);
        // An offer that removes itself is gone only after a frame, so the count is taken after it.
        Frames(1, 0.02f);
        EXPECT_EQ(Offers(), c.stays ? 1u : 0u);
        EXPECT_EQ(Profile().displayedAdsDiscounts, c.shownBefore + (c.stays ? 1 : 0))
            << "the index moves only for an offer really shown";
        // Neither a staying offer nor one that removes itself may raise the closed channel. This
        // is checked before CloseOffers, so the clean-up has no part in it.
        EXPECT_EQ(offersClosed, 0);
        CloseOffers();
    }
}

// Follows a one-second countdown across its end: still running at 0.9 s, finished at 1.05 s. The
// two seconds after that show that neither the timer nor the closing is announced again, and leave
// time for the panel to go.
TEST_F(GameEndPermissionsTest, TheOffersCountdownClosesItOnceAndSaysSo) {
    GameObject* obj = Templates::Instantiate(GameEndPermissions::kDiscountPanel);
    ASSERT_NE(obj, nullptr);
    auto* panel = obj->GetComponent<UI_AdsDiscountPanel>();
    CountdownTimer* timer = panel->timer.get();
    ASSERT_NE(timer, nullptr);
    Seconds(0.6f);  // in
    int finished = 0;
    timer->OnCountdownFinished.Register(this, "test", [&] { ++finished; });
    timer->InitializeCountdown(1);
    EXPECT_EQ(timer->coundownText->text, "00:01");
    Seconds(0.9f);
    EXPECT_EQ(finished, 0);
    Seconds(0.15f);
    // Read straight after the end, while the panel is still on its way out.
    EXPECT_EQ(timer->coundownText->text, "00:00");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(offersClosed, 1);
    Seconds(2.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(offersClosed, 1);
    EXPECT_EQ(Offers(), 0u) << "gone by its way out";
}

// The cases sit on both sides of each carry: 59 and 61 seconds, 3599 and 3600. Hours are not
// turned into days: 90061 = 25 * 3600 + 61, written "25:01:01".
TEST(CountdownTimerFormat, HoursOnlyWhenThereAreAny) {
    struct Case {
        int seconds;
        const char* text;
    };
    for (const Case& c : {Case{0, "00:00"}, Case{59, "00:59"}, Case{61, "01:01"}, Case{3599, "59:59"},
                          Case{3600, "01:00:00"}, Case{36000, "10:00:00"}, Case{90061, "25:01:01"}})
        EXPECT_EQ(CountdownTimer::Format(c.seconds), c.text) << c.seconds;
}
