// The main menu's coins-for-an-advert button: pressable only while a rewarded advert is ready, and
// a watched advert pays the configured coins once.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdsController.h"
#include "ads/MainMenuRewardedAdController.h"
#include "core/Globals.h"
#include "core/SkinsMenuEvents.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoading.h"
#include "platform/ui/Button.h"
#include "profile/PlayerCurrency.h"
#include "tests/ads/AdsTestSupport.h"
#include "tests/menus/MenuTestSupport.h"

using namespace vk;

namespace {

// Builds the real MainMenu scene on top of a scripted ads provider, so a test decides when an
// advert is ready and when it counts as closed or watched. The controller under test asks for
// adverts through AdsController, whose calls the provider records, and the provider's events
// travel back the same way to the payment. The provider has to be installed before the scene
// loads.
struct MainMenuRewardedAdControllerTest : test::MenuFixture {
    test::ScriptedAdsProvider* ads = nullptr;
    MainMenuRewardedAdController* controller = nullptr;
    Button* button = nullptr;

    void SetUp() override {
        MenuFixture::SetUp();
        AdsController::SetProviderFactory([this](Component&) {
            auto provider = std::make_unique<test::ScriptedAdsProvider>();
            // The controller owns the provider; the fixture keeps a raw pointer to script it and
            // to read its calls.
            ads = provider.get();
            return provider;
        });
        AdsController::instance();
        // The provider exists once instance() has returned, so the factory, which captures this
        // fixture, is dropped at once.
        AdsController::SetProviderFactory({});
        runtime_->SetSceneLoader(
            [](Runtime& r, const std::string& name) { return SceneLoading::Build(r, name); });
        runtime_->LoadScene("MainMenu");
        // This completes the load here, and the frame after it lets the scene's components start
        // before they are looked up.
        runtime_->FlushSceneLoad();
        Frames(1, 0.02f);
        controller = runtime_->FindObjectOfType<MainMenuRewardedAdController>();
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(controller->watchAdButtons.size(), 1u);
        button = controller->watchAdButtons[0].get();
    }
    // Counts the recorded calls, so that a request made twice would show up as 2.
    int Shown() const {
        return static_cast<int>(std::count(ads->calls.begin(), ads->calls.end(), "ShowRewardedAd"));
    }
};

}  // namespace

TEST_F(MainMenuRewardedAdControllerTest, TheButtonWaitsForAnAdvertAndAWatchedOnePaysOnce) {
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->interactable) << "no advert is ready";
    // Called directly, past the disabled button, so the controller's own check for a ready advert
    // is what is tested.
    controller->RequestRewardedAd();
    EXPECT_EQ(Shown(), 0) << "nothing is asked without an advert";

    ads->rewardedReady = true;
    // The extra 0.1 s carries the clock past one refreshTime, so at least one new check has taken
    // place.
    Seconds(controller->refreshTime + 0.1f);
    EXPECT_TRUE(button->interactable) << "checked again every refreshTime";

    SkinsMenuEvents::SkinsMenuOpenned.Rise();  // the button is shown with the skins menu
    const int before = PlayerCurrency::Money();
    const int clicks = ButtonSounds();
    button->Click();
    EXPECT_EQ(ButtonSounds(), clicks + 1);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(AdsController::instance()->lastRewardedAdContext, "get_gold_menu");
    EXPECT_TRUE(Globals::instance()->isInMainMenuClickedRewarded);

    // The close is raised before the watched event, so the payment must survive a close that comes
    // first.
    ads->OnRewardedAdClosed.Rise();
    EXPECT_EQ(PlayerCurrency::Money(), before) << "closing pays nothing";
    ads->OnRewarededAdWatched.Rise();
    EXPECT_EQ(PlayerCurrency::Money(), before + Globals::instance()->watchedAdPrize);
    EXPECT_EQ(Globals::instance()->watchedAdPrize, 200);
    // The first watched event used up the pending payment, so this one leaves the total at before
    // + 200.
    ads->OnRewarededAdWatched.Rise();  // an advert watched for another screen
    EXPECT_EQ(PlayerCurrency::Money(), before + 200);
}

TEST_F(MainMenuRewardedAdControllerTest, AMenuThatIsGoneIsNotPaid) {
    ads->rewardedReady = true;
    Seconds(controller->refreshTime + 0.1f);
    // The request leaves a payment pending, so the event below would pay if the destroyed
    // controller were still listening.
    controller->RequestRewardedAd();
    const int before = PlayerCurrency::Money();
    runtime_->Destroy(&controller->gameObject());
    // The frame gives the destruction time to take effect before the event is raised.
    Frames(1, 0.02f);
    ads->OnRewarededAdWatched.Rise();
    EXPECT_EQ(PlayerCurrency::Money(), before);
}
