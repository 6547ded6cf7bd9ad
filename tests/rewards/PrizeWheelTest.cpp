// The prize wheel and its prize panel in a runtime: what a spin costs and how often it may run,
// what a landing pays (a new skin, a duplicate's coins, coins doubled by an advert), and the
// panel's confirm handed back to its opener once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "localization/LanguageController.h"
#include "localization/StringIds.h"
#include "menus/BackManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/PlayerCurrency.h"
#include "rewards/PrizePanelController.h"
#include "rewards/PrizeWheelController.h"
#include "rewards/PrizeWheelElement.h"
#include "rewards/PrizeWheelSpinning.h"
#include "rewards/WheelGeometry.h"
#include "skins/SkinsManager.h"
#include "tests/hud/HudTestSupport.h"

using namespace vk;

namespace {

// A provider whose videos the test finishes.
struct ScriptedAds final : IAdsController {
    // False by default, so a test that needs an advert must switch it on itself.
    bool rewardedReady = false;
    // The context of each rewarded video asked for, in order, which tells a test what the video
    // was meant to pay for.
    std::vector<std::string> shown;
    bool InterstitialAdLoaded() const override { return false; }
    bool RewardedAdLoaded() const override { return rewardedReady; }
    void Initialize() override {}
    void Reconfigure(bool) override {}
    void ShowInterstitialAd() override {}
    // Only records the request. No reward follows until the test calls Watch, so the state between
    // asking and earning can be checked.
    void ShowRewardedAd() override { shown.push_back(AdsController::instance()->lastRewardedAdContext); }
    void ShowBannerAd() override {}
    void DissmisBannerAd() override {}
    const char* ClassName() const override { return "ScriptedAds"; }
    // Raises the reward first and the close second, as for a video seen to its end.
    void Watch() {
        OnRewarededAdWatched.Rise();
        OnRewardedAdClosed.Rise();
    }
};

// Replaces the advert provider before each test and offers helpers that place the disc by hand. A
// payout can then be tested on a chosen segment, without a random spin deciding it.
struct PrizeWheelTest : test::HudFixture {
    // Not owned: the factory hands the provider over as a unique_ptr and keeps only this pointer
    // for the tests.
    ScriptedAds* ads = nullptr;

    std::vector<test::TestClip> Clips() const override {
        std::vector<test::TestClip> clips = test::DefaultClips();
        // Added to the default clips so that the wheel's sounds exist under their names; the tests
        // count the plays of the tick and of the duplicate stamp.
        for (const char* name : {"snd_wheel_tick", "snd_wheel_tick_end", "snd_wheel_bonus",
                                 "snd_wheel_prize_panel", "snd_wheel_duplicate"})
            clips.push_back({name, 0.05f});
        return clips;
    }
    void SetUp() override {
        HudFixture::SetUp();
        // The factory has to be in place before the instance call below, which brings up the
        // controller and so fills the ads pointer.
        AdsController::SetProviderFactory([this](Component&) {
            auto made = std::make_unique<ScriptedAds>();
            ads = made.get();
            return made;
        });
        AdsController::instance();
        // The factory captures this fixture, so it is removed once it has done its work; left in
        // place, it could be called after the fixture is gone.
        AdsController::SetProviderFactory({});
        SkinsManager::instance();
    }

    // The pointer is good only while the wheel is open; after a close or a claim has run its
    // course, the wheel no longer exists.
    PrizeWheelController* OpenWheel() {
        PrizeWheelController* wheel = PrizeWheelController::Open();
        Seconds(0.7f);  // in, and the spin button grown
        return wheel;
    }
    // Turns the disc so that segment `index` stops under the pointer, as a finished spin would.
    static void LandOn(PrizeWheelController& wheel, size_t index) {
        // The angle under the pointer is 360 minus the disc's rotation, so a segment centred on 75
        // needs a rotation of 285. For a centre of 0 the result is 360, which Normalized turns
        // into 0. The disc must be turned before FindSelectedElement, which reads its position and
        // brings up the prize panel.
        const float centre = wheel.prizeWheelElements.at(index)->GetElementRotation();
        wheel.spinningController->transform().SetLocalRotation(WheelGeometry::Normalized(360.0f - centre));
        wheel.FindSelectedElement();
    }
    PrizePanelController* Panel() { return runtime_->FindObjectOfType<PrizePanelController>(); }
    // Returns the first match. Without one it records a failure and returns 0, so the test runs on
    // but cannot pass.
    size_t IndexOf(PrizeWheelController& wheel, PrizeWheelElementType type) {
        for (size_t i = 0; i < wheel.prizeWheelElements.size(); ++i)
            if (wheel.prizeWheelElements[i]->type == type) return i;
        ADD_FAILURE() << "no segment of that type";
        return 0;
    }
    // Writes the names into the profile in memory, then has the skins manager reload so that it
    // sees them. Names already in the list are not filtered out, so a test that compares the
    // list's size must count after this call.
    void OwnEveryPoolSkin() {
        for (const std::string& name : PrizePool::Load().AllNames())
            prefs_->playerData.unlockedSkinsNames.push_back(name);
        SkinsManager::instance()->Reload();
    }
};

}  // namespace

TEST_F(PrizeWheelTest, TheWheelHoldsItsEightSegmentsAndEverySkinOnItAtMostOnce) {
    for (bool bonus : {false, true}) {
        SCOPED_TRACE(bonus ? "bonus wheel" : "normal wheel");
        PrizeWheelController* wheel = PrizeWheelController::Open(bonus ? "Prefabs/UI/PrizeWheel/BonusWheel"
                                                                       : PrizeWheelController::kTemplate);
        ASSERT_NE(wheel, nullptr);
        ASSERT_EQ(wheel->prizeWheelElements.size(), 8u);
        float arcs = 0.0f;
        std::vector<std::string> skins;
        for (PrizeWheelElement* e : wheel->prizeWheelElements) {
            arcs += e->GetElementDegress();
            if (e->skin) skins.push_back(e->skin->name);
            // Only the gun and skin segments carry a skin; on the others the pointer must be null,
            // so code that reads it has to look at the type first.
            const bool wantsSkin =
                e->type == PrizeWheelElementType::Gun || e->type == PrizeWheelElementType::Skin;
            EXPECT_EQ(e->skin != nullptr, wantsSkin);
            if (!e->skin) continue;
            EXPECT_EQ(e->skin->type == SkinPartType::Gun, e->type == PrizeWheelElementType::Gun)
                << e->skin->name;
        }
        // The arcs must close the circle exactly. A gap would leave a stop with no segment under
        // the pointer, and an overlap would leave one with two.
        EXPECT_FLOAT_EQ(arcs, 360.0f);
        EXPECT_EQ(skins.size(), bonus ? 6u : 5u);
        std::sort(skins.begin(), skins.end());
        // Sorting puts equal names side by side, so one pass over neighbours finds any repeat.
        EXPECT_EQ(std::adjacent_find(skins.begin(), skins.end()), skins.end()) << "a skin shown twice";
        EXPECT_EQ(wheel->currencyAmountToClaim, wheel->pool.CoinsPrize());
        EXPECT_EQ(wheel->prizeWheelElements.front()->type,
                  bonus ? PrizeWheelElementType::Coins : PrizeWheelElementType::Bonus);
        // The frame after the call lets the runtime finish the removal before the next pass opens
        // its wheel.
        runtime_->Destroy(&wheel->gameObject());
        Frames(1, 0.02f);
    }
}

TEST_F(PrizeWheelTest, ACoinSpinIsPaidOnceTurnsUntilItStopsAndCannotBeClosedMeanwhile) {
    PlayerCurrency::SetMoney(2000);
    PrizeWheelController* wheel = OpenWheel();
    const int price = wheel->pool.SpinPrice;
    // With a price of 0 the money checks below would hold even if nothing were charged.
    ASSERT_GT(price, 0);
    wheel->OnSpinButtonPressed();
    EXPECT_EQ(PlayerCurrency::Money(), 2000 - price);
    EXPECT_TRUE(wheel->spinningController->cannotBeInterupted);
    wheel->OnSpinButtonPressed();
    EXPECT_EQ(PlayerCurrency::Money(), 2000 - price) << "one spin per wheel";

    const int sounds = ButtonSounds();
    Seconds(1.0f);
    const float turning = wheel->spinningController->GetCircleRotationAngles();
    wheel->CloseWheelPanel();
    // The press still clicks although the close is refused.
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    // Long enough for an accepted close to show: in the end-of-level test the wheel is gone after
    // the same half second.
    Seconds(0.5f);
    ASSERT_EQ(runtime_->FindObjectOfType<PrizeWheelController>(), wheel)
        << "closing is ignored while it turns";
    // The angle differs from the one read before the close, so the refused press did not halt the
    // disc either.
    EXPECT_NE(wheel->spinningController->GetCircleRotationAngles(), turning);

    // Together with the 1.5 s already run, this is ample time for the disc to come to rest by
    // itself.
    Seconds(10.0f);
    EXPECT_FALSE(wheel->spinningController->isRotating);
    EXPECT_FALSE(wheel->spinningController->cannotBeInterupted);
    ASSERT_NE(wheel->selectedPrizeWheelElement, nullptr) << "the stop picks the segment under the pointer";
    const float p = 360.0f - wheel->spinningController->GetCircleRotationAngles();
    const float c = wheel->selectedPrizeWheelElement->GetElementRotation();
    const float h = wheel->selectedPrizeWheelElement->GetElementDegress() / 2;
    // Takes the shorter way round the circle. With the pointer at 350 and a centre at 0 the plain
    // difference is 350, but the true distance is 10, inside a half arc of 22.5.
    const float off = std::min(std::abs(p - c), 360.0f - std::abs(p - c));
    EXPECT_LE(off, h + 0.01f);
    // The wheel has eight segments, so more than eight ticks means more than one full turn.
    EXPECT_GT(audio_->PlayCount("snd_wheel_tick"), 8) << "a tick per segment passing the pointer";
}

TEST_F(PrizeWheelTest, WithoutEnoughCoinsNothingIsTakenAndTheWheelStaysIdle) {
    // The test relies on the price lying above 100 and not above 5000.
    PlayerCurrency::SetMoney(100);
    PrizeWheelController* wheel = OpenWheel();
    wheel->OnSpinButtonPressed();
    EXPECT_EQ(PlayerCurrency::Money(), 100);
    // A refused press must not use up the wheel's single spin, or the second press below would do
    // nothing.
    EXPECT_FALSE(wheel->spun());
    EXPECT_FALSE(wheel->spinningController->cannotBeInterupted);
    PlayerCurrency::SetMoney(5000);
    wheel->OnSpinButtonPressed();
    EXPECT_TRUE(wheel->spun()) << "the button still works once the coins are there";
}

TEST_F(PrizeWheelTest, ANewSkinIsOwnedAndSavedOnceClaimedAndADuplicatePaysItsGradeInstead) {
    // The new skin comes first, because owning the whole pool is not undone within the test.
    for (bool duplicate : {false, true}) {
        SCOPED_TRACE(duplicate ? "duplicate" : "new skin");
        if (duplicate) OwnEveryPoolSkin();
        PlayerCurrency::SetMoney(0);
        // Counted after the pool was unlocked, so in both passes the difference is what the claim
        // alone added.
        const size_t owned = prefs_->playerData.unlockedSkinsNames.size();
        PrizeWheelController* wheel = OpenWheel();
        LandOn(*wheel, IndexOf(*wheel, PrizeWheelElementType::Gun));
        PrizePanelController* panel = Panel();
        ASSERT_NE(panel, nullptr);
        const SkinData* skin = wheel->selectedPrizeWheelElement->skin;
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(panel->isDuplicate, duplicate);
        EXPECT_TRUE(panel->GunImage->gameObject().activeSelf());
        EXPECT_FALSE(panel->SkinImage->gameObject().activeSelf());
        Seconds(1.5f);
        panel->OnOkButtonPressed();
        // The second press comes before any frame has run, so the panel itself must refuse it; it
        // cannot rely on being gone already.
        panel->OnOkButtonPressed();
        // The wheel can still be read here, since no time has passed since the confirm. After the
        // wait below it no longer exists.
        const int refund = wheel->pool.RefundFor(skin->skinGrade);
        EXPECT_EQ(PlayerCurrency::Money(), duplicate ? refund : 0) << "paid once";
        EXPECT_TRUE(SkinsManager::instance()->IsUnlocked(skin->name));
        EXPECT_EQ(prefs_->playerData.unlockedSkinsNames.size(), duplicate ? owned : owned + 1);
        // Read back from disk, so the checks that follow cover what was written and not just the
        // profile in memory.
        const PlayerData saved = prefs_->LoadFromFile();
        EXPECT_EQ(saved.money, PlayerCurrency::Money()) << "the claim is saved";
        EXPECT_NE(std::find(saved.unlockedSkinsNames.begin(), saved.unlockedSkinsNames.end(), skin->name),
                  saved.unlockedSkinsNames.end());
        Seconds(1.0f);
        EXPECT_EQ(runtime_->FindObjectOfType<PrizeWheelController>(), nullptr) << "panel and wheel leave";
        EXPECT_EQ(Panel(), nullptr);
    }
}

TEST_F(PrizeWheelTest, TheDuplicateSequenceStampsSlidesAndRaisesTheCoinOnTime) {
    OwnEveryPoolSkin();
    PrizeWheelController* wheel = OpenWheel();
    LandOn(*wheel, IndexOf(*wheel, PrizeWheelElementType::Skin));
    PrizePanelController* panel = Panel();
    ASSERT_NE(panel, nullptr);
    const int refund = wheel->GetDuplicateSkinValue(wheel->selectedPrizeWheelElement->skin);
    EXPECT_EQ(panel->CoinsAmounText->text, "+ " + std::to_string(refund)) << "the amount shows at once";
    EXPECT_EQ(panel->CoinsImage->sprite, panel->BrighterCoin);
    // Looks the position up anew at each call, so the same check can be used before and after the
    // rise.
    auto coinY = [&] {
        return panel->CoinsImage->gameObject().GetComponent<RectTransform>()->anchoredPosition().y;
    };
    // The waits add up from the moment the panel opened: 1.1 s, then 2.8 s, then 3.2 s. Changing
    // one of them shifts every later check.
    Seconds(1.1f);
    EXPECT_TRUE(panel->DuplicateText->activeSelf()) << "stamped after 1 s";
    EXPECT_EQ(audio_->PlayCount("snd_wheel_duplicate"), 1);
    Seconds(1.7f);  // 2.8 s
    // The coin is still at its start at 2.8 s and fully up at 3.2 s, so the whole rise falls
    // between these two checks.
    EXPECT_FLOAT_EQ(coinY(), 0.0f);
    EXPECT_NE(panel->DuplicateText->transform().parent(), &panel->ScalableContent->transform())
        << "the label went under the mask";
    Seconds(0.4f);  // 3.2 s
    EXPECT_NEAR(coinY(), PrizePanelController::kCoinRise, 0.01f);
    EXPECT_NEAR(panel->SkinImage->gameObject().GetComponent<RectTransform>()->anchoredPosition().y,
                PrizePanelController::kSlideDepth, 0.01f);
}

TEST_F(PrizeWheelTest, CoinsDoubledByAnAdvertPayTwiceThePrize) {
    // Set before the landing, so that the panel finds an advert when it chooses its buttons.
    ads->rewardedReady = true;
    PlayerCurrency::SetMoney(0);
    PrizeWheelController* wheel = OpenWheel();
    LandOn(*wheel, IndexOf(*wheel, PrizeWheelElementType::Coins));
    PrizePanelController* panel = Panel();
    ASSERT_NE(panel, nullptr);
    Seconds(1.5f);
    EXPECT_TRUE(panel->ADButtons->activeSelf()) << "an advert is ready: confirm or double";
    panel->OnAdButtonPressed();
    // The request must have reached the provider first; a reward raised without one would prove
    // nothing about the button.
    ASSERT_FALSE(ads->shown.empty());
    ads->Watch();
    const int doubled = wheel->pool.CoinsPrize() * wheel->multiplier;
    EXPECT_EQ(panel->CoinsAmounText->text, "+ " + std::to_string(doubled));
    EXPECT_FALSE(panel->ADButtons->activeSelf());
    EXPECT_TRUE(panel->SkinButton->activeSelf());
    // The balance began at 0, so the exact sum also shows that the plain prize is not paid on top
    // of the doubled one.
    panel->OnOkButtonPressed();
    EXPECT_EQ(PlayerCurrency::Money(), doubled);
}

TEST_F(PrizeWheelTest, WithoutAnAdvertTheCoinPanelOffersOnlyThePlainConfirm) {
    PrizeWheelController* wheel = OpenWheel();
    LandOn(*wheel, IndexOf(*wheel, PrizeWheelElementType::Coins));
    // Two frames are enough here: the plain confirm is already there, without the wait that the
    // advert test makes.
    Frames(2, 0.02f);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->ADButtons->activeSelf());
    EXPECT_TRUE(Panel()->SkinButton->activeSelf());
}

TEST_F(PrizeWheelTest, AnAdvertSpinWaitsForTheRewardAndIsFreeWithoutAnAdvert) {
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "advert ready" : "no advert");
        ads->rewardedReady = ready;
        // Both passes share one provider, so requests from the first must not count in the second.
        ads->shown.clear();
        // With no coins a paid spin would be refused, so a spin here shows that none were needed.
        PlayerCurrency::SetMoney(0);
        PrizeWheelController* wheel = OpenWheel();
        wheel->SetSpinPrice(0, true);
        wheel->SetSpinningAfterAd();
        wheel->OnSpinButtonPressed();
        // With an advert ready the press only asks for the video, and the spin starts at the
        // reward. Without one, the same press spins at once.
        EXPECT_EQ(wheel->spun(), !ready);
        if (ready) {
            EXPECT_EQ(ads->shown, (std::vector<std::string>{"prize_wheel_spin"}));
            ads->Watch();
            EXPECT_TRUE(wheel->spun());
        }
        runtime_->Destroy(&wheel->gameObject());
        Frames(1, 0.02f);
    }
}

TEST_F(PrizeWheelTest, AtTheEndOfALevelNoThanksWaitsForItsCountdown) {
    // Opened without the 0.7 s wait of OpenWheel, so the countdown is checked from its first
    // number.
    PrizeWheelController* wheel = PrizeWheelController::Open();
    wheel->SetAsEndLevelPanel();
    Button* noThanks = wheel->noThanksButton->GetComponent<Button>();
    EXPECT_FALSE(wheel->closeButton->activeSelf());
    EXPECT_TRUE(wheel->noThanksButton->activeSelf());
    EXPECT_FALSE(noThanks->interactable);
    EXPECT_EQ(wheel->countdownText->text, "3");
    Seconds(1.5f);
    // After 1.5 s one whole second has gone, so 3 has become 2. The next check comes at 3.1 s,
    // just past the end.
    EXPECT_EQ(wheel->countdownText->text, "2");
    Seconds(1.6f);
    EXPECT_TRUE(noThanks->interactable);
    EXPECT_EQ(wheel->countdownText->text,
              LanguageController::instance()->GetString(StringIds::skipWheelButtonText));
    // No spin was started, so nothing holds the wheel open and the close goes through.
    wheel->CloseWheelPanel();
    Seconds(0.5f);
    EXPECT_EQ(runtime_->FindObjectOfType<PrizeWheelController>(), nullptr);
}

TEST_F(PrizeWheelTest, APanelWithItsOpenersActionRunsItOnceAndTheBackKeyConfirms) {
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "button");
        GameObject* made = Templates::Instantiate("Prefabs/UI/PrizeWheel/PrizePanel");
        PrizePanelController* panel = made->GetComponent<PrizePanelController>();
        int runs = 0;
        // The action refers to a local counter, which is sound because the panel has gone by the
        // end of each pass, before the counter does.
        panel->OverrideOkButtonAction([&runs] { ++runs; });
        panel->InitializeAsSkin(SkinsManager::instance()->GetSkinData("skin_007_gun"));
        Seconds(1.5f);
        if (byBackKey) {
            // True means that an open screen took the key, here the panel, whose action must then
            // have run.
            EXPECT_TRUE(BackManager::instance()->Dispatch());
        } else {
            panel->OnOkButtonPressed();
            panel->OnOkButtonPressed();
        }
        EXPECT_EQ(runs, 1);
        Seconds(0.5f);
        // The panel leaves by itself even when its confirm runs the opener's action.
        EXPECT_EQ(Panel(), nullptr);
    }
}
