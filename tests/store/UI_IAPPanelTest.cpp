// The shop panel: one panel however often it is opened, tiles that show the store's prices and the
// packs' amounts, a purchase through the local store's sheet that the balance follows at once, and
// the back key that slides it away.
#include <gtest/gtest.h>

#include "core/MenuScreens.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/PlayerCurrency.h"
#include "store/IAPController.h"
#include "store/LocalStore.h"
#include "store/UI_IAPInitializer.h"
#include "store/UI_IAPPanel.h"
#include "tests/hud/HudTestSupport.h"

using namespace vk;

namespace {

// The fixture fixes the region and lets the store become ready before each test, so the tiles can
// be checked against exact dollar prices. A test that needs an unready store has to remove this
// controller first.
struct ShopPanelTest : test::HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        Device::OverrideRegionCode("US");
        IAPController::EnsureCreated();
        Seconds(0.4f);  // the store is ready a moment after it starts
    }
    void TearDown() override {
        // The run mode is set through a static call and does not go with the runtime. Without this
        // reset an "approve" set by one test would still answer the sheet in the next.
        LocalStore::SetRunMode(std::nullopt);
        HudFixture::TearDown();
    }
    // Looks through the tiles of the whole runtime, so the panel must be open first. Gives null
    // when no tile sells the product.
    UI_IAPInitializer* Tile(const std::string& product) {
        for (UI_IAPInitializer* tile : runtime_->FindObjectsOfType<UI_IAPInitializer>())
            if (tile->IAP_ID == product) return tile;
        return nullptr;
    }
    std::string Balance(UI_IAPPanel& panel) { return panel.coinsText ? panel.coinsText->text : "(none)"; }
};

}  // namespace

TEST_F(ShopPanelTest, OpeningTwiceGivesTheSamePanelAndTheMenuCanOpenIt) {
    ASSERT_TRUE(MenuScreens::Has(MenuScreen::Shop));
    ASSERT_TRUE(MenuScreens::Open(MenuScreen::Shop));
    UI_IAPPanel* first = runtime_->FindObjectOfType<UI_IAPPanel>();
    ASSERT_NE(first, nullptr);
    // The second opening comes a frame later, so it has to find the panel already there.
    Frames(1, 0.02f);
    EXPECT_EQ(UI_IAPPanel::CrateIAPPanel(), first);
    EXPECT_EQ(runtime_->FindObjectsOfType<UI_IAPPanel>().size(), 1u);
}

TEST_F(ShopPanelTest, TilesShowTheRegionsPricesAndTheCoinsEachPackGives) {
    UI_IAPPanel::CrateIAPPanel();
    Frames(1, 0.02f);
    struct Case {
        const char* product;
        const char* price;
        const char* amount;  // null: the tile shows none
    };
    // The no-ads product gives no coins, so its tile must have no amount text at all, not an empty
    // one.
    const Case cases[] = {{"vex_iap_coins1", "$0.99", "3000"},
                          {"vex_iap_coins2", "$1.99", "7000"},
                          {"vex_iap_coins3", "$4.99", "20000"},
                          {"vex_iap_coins4", "$9.99", "70000"},
                          {"vex_iap_noads", "$2.99", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        UI_IAPInitializer* tile = Tile(c.product);
        ASSERT_NE(tile, nullptr);
        ASSERT_NE(tile->priceText.get(), nullptr);
        EXPECT_EQ(tile->priceText->text, c.price);
        if (c.amount) {
            ASSERT_NE(tile->descriptionText.get(), nullptr);
            EXPECT_EQ(tile->descriptionText->text, c.amount);
        } else {
            EXPECT_EQ(tile->descriptionText.get(), nullptr);
        }
    }
}

TEST_F(ShopPanelTest, AStoreNotReadyYetShowsTheFallbackPrice) {
    // The fixture's controller is ready by now and would supply real prices. It has to be gone
    // before the panel opens.
    runtime_->Destroy(&IAPController::Find()->gameObject());
    Frames(1, 0.02f);
    UI_IAPPanel::CrateIAPPanel();  // makes a new controller, not ready on this frame
    Frames(1, 0.02f);
    UI_IAPInitializer* tile = Tile("vex_iap_coins2");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->priceText->text, "BUY");
}

TEST_F(ShopPanelTest, BuyingAPackThroughTheSheetMovesTheBalanceAtOnce) {
    UI_IAPPanel* panel = UI_IAPPanel::CrateIAPPanel();
    Seconds(1.0f);
    const int before = PlayerCurrency::Money();
    EXPECT_EQ(Balance(*panel), std::to_string(before));
    // Set before the click, because the test never touches the sheet: the run mode gives the
    // answer.
    LocalStore::SetRunMode(std::string("approve"));
    // The count runs on over the whole test, so only its growth by one says that this click made a
    // sound.
    const int sounds = ButtonSounds();
    Tile("vex_iap_coins2")->button->Click();
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    Seconds(4.0f);
    EXPECT_EQ(PlayerCurrency::Money(), before + 7000);
    EXPECT_EQ(Balance(*panel), std::to_string(before + 7000));
    // Any change of the balance shows, not only purchases.
    PlayerCurrency::AddMoney(5);
    // No frame runs between the change and this check, so the text must follow the change itself;
    // a panel that polled the balance once a frame would fail here.
    EXPECT_EQ(Balance(*panel), std::to_string(before + 7005));
}

TEST_F(ShopPanelTest, TheBackKeySlidesItAwayAndItGoes) {
    UI_IAPPanel* panel = UI_IAPPanel::CrateIAPPanel();
    Seconds(1.0f);
    ASSERT_NE(panel->ScalableContent.get(), nullptr);
    EXPECT_NEAR(panel->ScalableContent->anchoredPosition().y, 0.0f, 0.5f) << "in place once shown";
    EXPECT_NEAR(panel->TopPanel->anchoredPosition().y, 0.0f, 0.5f);
    // An injected key is acted on when a frame runs, hence the single frame before the check.
    runtime_->input().InjectKey("Escape");
    Frames(1, 0.02f);
    EXPECT_TRUE(panel->Closing());
    Seconds(0.3f);
    // About 0.3 s into the slide the panel must still exist and be well below its resting place at
    // 0; half a second later it must be destroyed, not just hidden.
    EXPECT_LT(panel->ScalableContent->anchoredPosition().y, -100.0f) << "on its way down";
    Seconds(0.5f);
    EXPECT_EQ(runtime_->FindObjectsOfType<UI_IAPPanel>().size(), 0u);
}
