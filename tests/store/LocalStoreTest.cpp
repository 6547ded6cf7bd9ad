// The store end to end: the catalogue's prices for the device's region, a purchase through the
// confirmation sheet that completes, is cancelled or fails, the device's own purchase record, and
// a restore that brings no-ads back to a fresh profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/GameEndPermissions.h"
#include "ads/GameRoomBannerAds.h"
#include "ads/LocalAdNetwork.h"
#include "core/GameActions.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "profile/PlayerCurrency.h"
#include "store/BuyIap.h"
#include "store/IAPController.h"
#include "store/LocalStore.h"
#include "store/LocalStoreSheet.h"
#include "store/StorePurchaseRecord.h"
#include "tests/hud/HudTestSupport.h"

using namespace vk;

namespace {

// Starts each test in the Polish region without a store. A test calls OpenStore when it needs one,
// which lets others check what happens before the store is ready or without a controller.
struct LocalStoreTest : test::HudFixture {
    IAPController* iap = nullptr;
    LocalStore* store = nullptr;

    void SetUp() override {
        HudFixture::SetUp();
        Device::OverrideRegionCode("PL");
    }
    void TearDown() override {
        // The run mode is static and would otherwise answer the next test's purchase sheet.
        LocalStore::SetRunMode(std::nullopt);
        HudFixture::TearDown();
    }
    // Creates the controller, finds the store on the same object and lets time pass until it is
    // ready. A failed assertion here ends only this helper, not the test that called it.
    void OpenStore() {
        iap = &IAPController::EnsureCreated();
        store = iap->gameObject().GetComponent<LocalStore>();
        ASSERT_NE(store, nullptr);
        Seconds(0.4f);
        ASSERT_TRUE(store->Ready());
    }
    // A reference to the live profile, so assigning through it replaces the data the game is
    // using.
    PlayerData& Profile() { return prefs_->playerData; }
    // Buys through the sheet, answered by the run mode, and waits for the whole exchange.
    void Buy(const std::string& product, const char* answer) {
        // Set before the request, so the answer is in place by the time the sheet appears.
        LocalStore::SetRunMode(std::string(answer));
        BuyIap::BuyIapRequest(product);
        Seconds(4.0f);
    }
    std::vector<std::string> Recorded() {
        std::vector<std::string> out;
        // Read from the stored record on each call, so it shows what was really written.
        for (const auto& p : StorePurchaseRecord::Read().purchases) out.push_back(p.product);
        return out;
    }
};

}  // namespace

TEST_F(LocalStoreTest, PricesAreInTheRegionsCurrencyOnceTheStoreIsReady) {
    iap = &IAPController::EnsureCreated();
    // Checked before any time has passed, while the store is still opening: a price is an empty
    // string and a purchase attempt only logs.
    EXPECT_EQ(iap->GetProductLocalizedPriceString("vex_iap_noads"), "") << "not ready yet";
    {
        LogCapture log;
        iap->BuyProduct("vex_iap_noads");
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Not initialized"));
    }
    struct Case {
        const char* region;
        const char* product;
        const char* price;
    };
    // Covers symbol position, decimal comma and grouping by region. An unknown region and an empty
    // one both fall back to dollars, and a product without a price gives an empty string.
    const Case cases[] = {{"US", "vex_iap_noads", "$2.99"},    {"DE", "vex_iap_noads", "2,99 €"},
                          {"PL", "vex_iap_noads", "12,99 zł"}, {"GB", "vex_iap_discount_noads", "£1.39"},
                          {"JP", "vex_iap_coins4", "¥1,600"},  {"HU", "vex_iap_coins3", "1 990 Ft"},
                          {"BR", "vex_iap_coins1", "R$ 5,90"}, {"ZZ", "vex_iap_noads", "$2.99"},
                          {"", "vex_iap_coins2", "$1.99"},     {"PL", "vex_iap_gems1", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        Device::OverrideRegionCode(c.region);
        // The controller is destroyed and built again so that each price comes from a store opened
        // under the new region. The frame in between lets the destruction finish before a new one
        // is created.
        runtime_->Destroy(&iap->gameObject());
        Frames(1, 0.02f);
        OpenStore();
        EXPECT_EQ(iap->GetProductLocalizedPriceString(c.product), c.price);
    }
}

TEST_F(LocalStoreTest, AnApprovedPurchaseGrantsSavesAndIsRecordedBeforeItsAnalytics) {
    OpenStore();
    const int money = PlayerCurrency::Money();
    LogCapture log;
    LocalStore::SetRunMode(std::string("approve"));
    BuyIap::BuyIapRequest("vex_iap_coins3");
    // One frame is enough for the sheet to appear but not for its answer, so the unchanged balance
    // below shows that nothing is granted before confirmation.
    Frames(1, 0.02f);
    LocalStoreSheet* sheet = store->Sheet();
    ASSERT_NE(sheet, nullptr) << "the purchase asks for confirmation first";
    EXPECT_EQ(sheet->titleText->text, "20 000 COINS");
    EXPECT_EQ(sheet->priceText->text, "21,99 zł");
    EXPECT_EQ(PlayerCurrency::Money(), money);
    Seconds(4.0f);
    EXPECT_EQ(PlayerCurrency::Money(), money + 20000);
    EXPECT_EQ(Recorded(), std::vector<std::string>{"vex_iap_coins3"});
    EXPECT_EQ(runtime_->FindObjectsOfType<LocalStoreSheet>().size(), 0u) << "the sheet goes after the answer";

    // The order of what was said: requested, purchased, granted and saved, then the reports.
    std::vector<std::string> order;
    // Keeps the matching lines in the order they were logged. Matching is by prefix, so the
    // details after the event name do not matter here.
    for (const LogLine& l : log.Lines()) {
        for (const char* key :
             {"store-event product=vex_iap_coins3 event=requested",
              "store-event product=vex_iap_coins3 event=purchased", "Zakupiono: vex_iap_coins3",
              "[ANALYTICS] payment_succeed", "[ANALYTICS] revenue", "[APPSFLYER] af_purchase"})
            if (l.text.rfind(key, 0) == 0) order.push_back(key);
    }
    EXPECT_EQ(order.size(), 6u);
    // Ranks each line by its place in the expected sequence, since plain string order would mean
    // nothing. The sort check accepts equal ranks, which is why the count of six is checked as
    // well.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
        auto rank = [](const std::string& s) {
            const char* keys[] = {"store-event product=vex_iap_coins3 event=requested",
                                  "store-event product=vex_iap_coins3 event=purchased",
                                  "Zakupiono",
                                  "[ANALYTICS] payment",
                                  "[ANALYTICS] revenue",
                                  "[APPSFLYER]"};
            for (int i = 0; i < 6; ++i)
                if (s.rfind(keys[i], 0) == 0) return i;
            return 9;
        };
        return rank(a) < rank(b);
    }));
    EXPECT_TRUE(log.Contains(
        LogLevel::Info,
        "[ANALYTICS] payment_succeed "
        "{\"inapp_id\":\"vex_iap_coins3\",\"currency\":\"PLN\",\"price\":21.99,\"inapp_type\":\"Coins\"}"));
    // The same price takes two forms: a plain number with a point in the analytics event above,
    // and text with the region's decimal comma here.
    EXPECT_TRUE(log.Contains(
        LogLevel::Info,
        "[APPSFLYER] af_purchase {\"af_currency\":\"PLN\",\"af_revenue\":\"21,99\",\"af_quantity\":"
        "\"1\",\"af_content_type\":\"Consumable\"}"));
}

TEST_F(LocalStoreTest, ADeclinedOrFailedPurchaseGrantsNothingAndRecordsNothing) {
    OpenStore();
    struct Case {
        const char* answer;
        const char* event;
    };
    for (const Case& c : {Case{"decline", "cancelled"}, Case{"fail", "failed"}}) {
        SCOPED_TRACE(c.answer);
        const int money = PlayerCurrency::Money();
        // Opened inside the loop so the counts start from zero for each answer. Both a coin pack
        // and no-ads are tried, and the event count for no-ads must be exactly one.
        LogCapture log;
        Buy("vex_iap_coins1", c.answer);
        Buy("vex_iap_noads", c.answer);
        EXPECT_EQ(PlayerCurrency::Money(), money);
        EXPECT_FALSE(Profile().adsDisabled_IAP);
        EXPECT_TRUE(Recorded().empty());
        EXPECT_EQ(log.Count(std::string("store-event product=vex_iap_noads event=") + c.event), 1);
        EXPECT_EQ(log.Count("store-event product=vex_iap_noads event=purchased"), 0);
        EXPECT_EQ(runtime_->FindObjectsOfType<LocalStoreSheet>().size(), 0u);
    }
    // The player's own answer, by the sheet's buttons and the back key.
    LocalStore::SetRunMode(std::nullopt);
    BuyIap::BuyIapRequest("vex_iap_noads");
    ASSERT_NE(store->Sheet(), nullptr);
    Seconds(5.0f);
    EXPECT_NE(store->Sheet(), nullptr) << "waits for the player";
    store->Sheet()->OnBackAction();
    Seconds(2.0f);
    EXPECT_FALSE(Profile().adsDisabled_IAP);
}

TEST_F(LocalStoreTest, NoAdsBoughtSilencesAdvertsAndComesBackByRestoreOnAFreshProfile) {
    // Adverts that fill every request and do not fail to load, so a missing advert later can only
    // be due to no-ads. The factory is set before InitializeAds so that this network is the one in
    // use.
    AdsController::SetProviderFactory([](Component& host) {
        LocalAdSettings s;
        s.fillRate = 1.0f;
        s.loadFailureRate = 0.0f;
        return std::make_unique<LocalAdNetwork>(host, s);
    });
    AdsController::ResetState();
    AdsController::InitializeAds();
    AdsController::instance()->PreInterstitialAdPrefab.clear();
    OpenStore();
    auto* banner = runtime_->CreateObject("Banner")->AddComponent<GameRoomBannerAds>();
    Seconds(3.5f);
    auto* network = dynamic_cast<LocalAdNetwork*>(AdsController::instance()->adsController.get());
    ASSERT_NE(network, nullptr);
    // The banner must be visible first, or the checks that it is hidden would prove nothing.
    ASSERT_TRUE(network->BannerVisible());
    int obtained = 0;
    // The callback refers to a local counter, so it has to be removed before the test ends.
    const int id = GameActions::NoAdsIAPObtained.Add([&] { ++obtained; });

    Buy("vex_iap_noads", "approve");
    EXPECT_TRUE(Profile().adsDisabled_IAP);
    EXPECT_EQ(obtained, 1);
    EXPECT_FALSE(network->BannerVisible()) << "hidden the moment no-ads is bought";
    // Raises the completed games from 4 to 5 before asking for an advert, which must then be
    // refused.
    Profile().completedGamesNumber = 4;
    GameEndPermissions::IncreaseCompletedGames();
    EXPECT_FALSE(GameEndPermissions::RequestAd(true).AdDisplayed());
    EXPECT_EQ(network->Showing(), nullptr);
    // A new banner object stands for a later visit to the room, where the stored flag has to work
    // without the purchase event.
    runtime_->Destroy(&banner->gameObject());
    runtime_->CreateObject("Banner again")->AddComponent<GameRoomBannerAds>();
    Seconds(2.0f);
    EXPECT_FALSE(network->BannerVisible()) << "and not on later visits";

    // A fresh profile on the same device: the store's record brings the purchase back, coins do not
    // come twice (they are spent, not owned).
    Buy("vex_iap_coins1", "approve");
    Profile() = PlayerData{};
    prefs_->Save();
    // Read after the profile is wiped, so any coins brought back by the restore would show as a
    // difference.
    const int money = PlayerCurrency::Money();
    // Starts after both purchases, so their payment events do not count against the restore.
    LogCapture log;
    iap->RestorePurchases();
    EXPECT_TRUE(Profile().adsDisabled_IAP);
    EXPECT_EQ(PlayerCurrency::Money(), money);
    EXPECT_EQ(log.Count("store-event product=vex_iap_noads event=restored"), 1);
    EXPECT_EQ(log.Count("store-event product=vex_iap_coins1 event=restored"), 0);
    EXPECT_EQ(log.Count("[ANALYTICS] payment_succeed"), 0) << "a restore is not a payment";
    GameActions::NoAdsIAPObtained.Remove(id);
    // The factory is shared by later tests and is put back to none.
    AdsController::SetProviderFactory(nullptr);
}

TEST_F(LocalStoreTest, WithoutAControllerTheButtonOnlySoundsAndSaysSo) {
    LogCapture log;
    // OpenStore is not called, so no controller exists. The sound is counted as a difference
    // because earlier sounds may already be in the total.
    const int sounds = ButtonSounds();
    BuyIap::BuyIapRequest("vex_iap_noads");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "No IAP Controller"));
    EXPECT_EQ(ButtonSounds() - sounds, 1);
}

TEST_F(LocalStoreTest, AnUnreadablePurchaseRecordIsNeitherOverwrittenNorCharged) {
    OpenStore();
    // Spoiled after the store has opened, so the purchase itself meets the unreadable record. Even
    // an approved purchase must then leave the balance alone.
    ASSERT_TRUE(DataFolder::WriteText(StorePurchaseRecord::kFileName, "{not json"));
    const int money = PlayerCurrency::Money();
    Buy("vex_iap_coins1", "approve");
    EXPECT_EQ(PlayerCurrency::Money(), money);
    // The broken text has to survive unchanged. A deleted file would read as an empty string and
    // fail as well.
    EXPECT_EQ(DataFolder::ReadText(StorePurchaseRecord::kFileName).value_or(""), "{not json");
}
