// The end panels and the level panel: they animate in and take input only once in, show their
// texts in the player's language, go on after the advert policy's answer, and leave by their own
// animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/UI_AdsDiscountPanel.h"
#include "hud/EndPanelContinuation.h"
#include "hud/EndPanelsFactory.h"
#include "hud/LevelInfoPanel.h"
#include "hud/UI_LosePanel.h"
#include "hud/UI_WinPanel.h"
#include "hud/WinPanelStar.h"
#include "localization/LanguageController.h"
#include "localization/StringIds.h"
#include "menus/BackManager.h"
#include "menus/CanvasPanelAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "skins/SkinsManager.h"
#include "tests/hud/HudTestSupport.h"

using namespace vk;

namespace {

// A provider whose videos the test finishes or closes early.
struct ScriptedAds final : IAdsController {
    // False unless a test sets it, so panels offer no rewarded video by default.
    bool rewardedReady = false;
    std::vector<std::string> shownRewarded;
    bool InterstitialAdLoaded() const override { return false; }
    bool RewardedAdLoaded() const override { return rewardedReady; }
    void Initialize() override {}
    void Reconfigure(bool) override {}
    void ShowInterstitialAd() override {}
    void ShowRewardedAd() override {
        // The context is read at the moment the video is shown, so the panel has to set it before
        // it asks for the advert.
        shownRewarded.push_back(AdsController::instance()->lastRewardedAdContext);
    }
    void ShowBannerAd() override {}
    void DissmisBannerAd() override {}
    const char* ClassName() const override { return "ScriptedAds"; }
    // Ends the pending video the way a player would. A watched video raises the reward event first
    // and the closed event after it, and one left early raises only the closed event.
    void Close(bool watched) {
        if (watched) OnRewarededAdWatched.Rise();
        OnRewardedAdClosed.Rise();
    }
};

struct EndPanelsTest : test::HudFixture {
    EndPanelsFactory* factory = nullptr;

    // Puts the scripted provider behind the advert controller and returns a pointer to it, while
    // the controller's side holds the owning unique_ptr. The instance() call is there to run the
    // factory while it is set. The factory is then cleared because its lambda refers to the local
    // variable made, which is gone once this returns.
    ScriptedAds* UseAds() {
        ScriptedAds* made = nullptr;
        AdsController::SetProviderFactory([&made](Component&) {
            auto ads = std::make_unique<ScriptedAds>();
            made = ads.get();
            return ads;
        });
        AdsController::instance();
        AdsController::SetProviderFactory({});
        return made;
    }
    static Vector2 Scale(const Ref<RectTransform>& rect) { return rect->transform().localScale(); }

    // The factory is a bare component here, not one loaded from a scene, so the template paths are
    // filled in by hand before a test asks for a panel.
    void SetUp() override {
        HudFixture::SetUp();
        factory = runtime_->CreateObject("Panels")->AddComponent<EndPanelsFactory>();
        factory->losePanelNoAmmo = "Prefabs/UI/LosePanel_NoAmmo";
        factory->losePanelHostageDead = "Prefabs/UI/LosePanel_HostageDead";
        factory->winPanel_stars1 = "Prefabs/UI/WinPanel_Stars1";
        factory->winPanel_stars2 = "Prefabs/UI/WinPanel_Stars2";
        factory->winPanel_stars3 = "Prefabs/UI/WinPanel_Stars3";
        factory->winPanel_BonusLevel = "Prefabs/UI/WinPanel_BonusLevel";
    }
    static CanvasPanelAnimation* Animation(Component* panel) {
        return panel->gameObject().GetComponent<CanvasPanelAnimation>();
    }
    // A missing object or text gives a marker with the path in it instead of a null access, so a
    // failed comparison says which path was not found.
    static std::string TextAt(Component* panel, const std::string& path) {
        Transform* at = panel->gameObject().transform().Find(path);
        Text* text = at ? at->gameObject().GetComponent<Text>() : nullptr;
        return text ? text->text : "<none at " + path + ">";
    }
    static std::string Translated(const char* id) { return LanguageController::instance()->GetString(id); }
    template <class T>
    size_t Count() {
        return runtime_->FindObjectsOfType<T>(true).size();
    }
};

}  // namespace

TEST_F(EndPanelsTest, WinPanelEntranceLightsTheEarnedStarsInTurnAndSpeaksThePlayersLanguage) {
    // The language is forced before the first panel is made, and the expected strings come from
    // the same controller, so the test compares string ids rather than wording.
    Device::OverrideSystemLanguage("German");
    LanguageController::instance()->Initialize();
    struct Case {
        int stars;
        const char* title;
        float mainTextAt;  // when the banner's text starts to grow
        float sweepAt;     // when the light sweep starts to run
    };
    // No stars and one star share a title. Each further star puts the banner text back by 0.1 s
    // and the light sweep by 0.3 s, so the sweep starts first with no stars and last with two or
    // three.
    const Case wins[] = {{0, StringIds::WinPanel_Stars1, 0.4f, 0.1f},
                         {1, StringIds::WinPanel_Stars1, 0.5f, 0.4f},
                         {2, StringIds::WinPanel_Stars2, 0.6f, 0.7f},
                         {3, StringIds::WinPanel_Stars3, 0.7f, 1.0f}};
    for (const Case& c : wins) {
        SCOPED_TRACE(c.stars);
        // Read before the panel is created, so the difference of one covers creating and
        // initialising it together: the two steps must not both count the game.
        const int completed = prefs_->playerData.completedGamesNumber;
        UI_WinPanel* panel = factory->CreateWinPanel(c.stars);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->stars.size(), 3u);
        // A new panel is collapsed and transparent until Initialize starts the entrance, so
        // nothing flashes up at full size first.
        EXPECT_FLOAT_EQ(Scale(panel->ScalableContent).x, 0.0f);
        EXPECT_FLOAT_EQ(Scale(panel->TextBarTransform).y, 0.0f);
        EXPECT_FLOAT_EQ(panel->ShadowPanel->alpha, 0.0f);
        panel->Initialize(c.stars);
        EXPECT_EQ(prefs_->playerData.completedGamesNumber, completed + 1)
            << "every shown panel is a finished game";
        // Two samples bracket both start times. With one star the times are 0.5 and 0.4 s: the
        // first sample is at 0.36 s, where neither has begun, and the second at 0.56 s, where both
        // have.
        const float earliest = std::min(c.mainTextAt, c.sweepAt);
        Seconds(earliest - 0.04f);
        EXPECT_FLOAT_EQ(Scale(panel->TextBarText_1).x, 0.0f);
        EXPECT_FLOAT_EQ(panel->ShineTransform->anchoredPosition().x, 0.0f);
        // With three stars the first sample is at 0.7 - 0.04 = 0.66 s, after the character has
        // come up, so the check is left out. With two stars it is at 0.56 s and still holds.
        if (earliest <= 0.6f) {
            EXPECT_FALSE(panel->DudeTransform->gameObject().activeSelf())
                << "the character rises only at 0.6 s";
        }
        Seconds(std::max(c.mainTextAt, c.sweepAt) - earliest + 0.1f);
        EXPECT_GT(Scale(panel->TextBarText_1).x, 0.0f);
        EXPECT_GT(panel->ShineTransform->anchoredPosition().x, 0.0f);
        // Long enough for the slowest case to finish: with three stars the panel is now about 2.56
        // s into its entrance, and what follows checks the resting pose.
        Seconds(1.5f);
        EXPECT_TRUE(panel->DudeTransform->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(panel->DudeTransform->anchoredPosition().y, 0.0f);
        EXPECT_FLOAT_EQ(Scale(panel->ScalableContent).x, 1.0f);
        EXPECT_FLOAT_EQ(panel->ShadowPanel->alpha, 1.0f);
        for (const auto& button : panel->ButtonsTransforms) EXPECT_FLOAT_EQ(Scale(button).x, 1.0f);
        EXPECT_FLOAT_EQ(panel->TextBarText_2->anchoredPosition().y, -420.0f);
        EXPECT_EQ(panel->Background->color, panel->BackgroundBasic);
        for (int i = 0; i < 3; ++i) {
            WinPanelStar* star = panel->stars[static_cast<size_t>(i)].get();
            EXPECT_FLOAT_EQ(Scale(star->starRect).x, 1.0f) << "star " << i + 1;
            // All three stars end at full size, and only the colour tells them apart. With two
            // earned, indices 0 and 1 are white and index 2 is not.
            EXPECT_EQ(star->starIMG->color == Color::White(), i < c.stars) << "star " << i + 1;
            // An earned star sounds exactly once and an unearned one stays silent.
            EXPECT_EQ(audio_->PlayCount(star->starSound), i < c.stars ? 1 : 0) << "star " << i + 1;
        }
        EXPECT_EQ(TextAt(panel, "Body/Title"), Translated(c.title));
        EXPECT_EQ(TextAt(panel, "Body/Banner/Text"), Translated(StringIds::WinPanel_LevelComplete));
        EXPECT_FALSE(panel->SkipButton->activeSelf()) << "no rewarded advert is ready";
        panel->AnimateOUT();
        Seconds(0.6f);
        EXPECT_EQ(Count<UI_WinPanel>(), 0u) << "the way out removes the panel";
        // The play log runs on across cases, so without this the next panel's stars would be
        // counted on top of these.
        audio_->ClearPlayLog();
    }
}

TEST_F(EndPanelsTest, WinPanelShowsTheEquippedBodyAndGun) {
    // The skins are written to the saved data first and then reloaded, and both come before the
    // panel is made, because the sprites are checked straight after creation, without Initialize.
    prefs_->playerData.equippedSkins = {{SkinPartType::Body, "skin_012_body"},
                                        {SkinPartType::Gun, "skin_008_gun"}};
    SkinsManager::instance()->Reload();
    UI_WinPanel* panel = factory->CreateWinPanel(3);
    ASSERT_NE(panel, nullptr);
    // The body sprite is the skin id with "_main_panel" added, while the gun's id is used as it
    // stands for both hands.
    EXPECT_EQ(panel->guyRenderer->sprite, "skin_012_body_main_panel");
    EXPECT_EQ(panel->gunLeftRenderer->sprite, "skin_008_gun");
    EXPECT_EQ(panel->gunRightRenderer->sprite, "skin_008_gun");
}

TEST_F(EndPanelsTest, LosePanelTextsGrowInAndSkipGivesWayToANoteWithoutAnAdvert) {
    struct Lose {
        EndPanelsFactory::LoseType type;
        const char* reason;
        bool skippable;
    };
    // No rewarded advert is ready in any of these cases, so the skip button is hidden in each. The
    // third repeats the first with skipping turned off, to show that the note depends on that flag
    // and not on the reason for losing.
    for (const Lose& l :
         {Lose{EndPanelsFactory::LoseType::NoAmmo, StringIds::LosePanel_OutOfAmmo, true},
          Lose{EndPanelsFactory::LoseType::HostageDead, StringIds::LosePanel_HostageKilled, true},
          Lose{EndPanelsFactory::LoseType::NoAmmo, StringIds::LosePanel_OutOfAmmo, false}}) {
        SCOPED_TRACE(std::string(l.reason) + (l.skippable ? "" : ", not skippable"));
        const int completed = prefs_->playerData.completedGamesNumber;
        UI_LosePanel* panel = factory->CreateLosePanel(l.type, false, l.skippable);
        ASSERT_NE(panel, nullptr);
        // Checked before Initialize, so creating the lose panel is by itself enough to count the
        // finished game.
        EXPECT_EQ(prefs_->playerData.completedGamesNumber, completed + 1);
        panel->Initialize();
        // Just short of the 0.7 s start. The next wait brings the total to 1.28 s, by which time
        // the texts and the panel must be fully in.
        Seconds(0.68f);
        EXPECT_FLOAT_EQ(Scale(panel->Text_1).x, 0.0f) << "texts wait 0.7 s";
        Seconds(0.6f);
        EXPECT_FLOAT_EQ(Scale(panel->Text_1).x, 1.0f);
        EXPECT_FLOAT_EQ(Scale(panel->ScalableContent).x, 1.0f);
        EXPECT_FLOAT_EQ(panel->ShadowPanel->alpha, 1.0f);
        EXPECT_EQ(TextAt(panel, "Body/Reason"), Translated(l.reason));
        EXPECT_EQ(TextAt(panel, "Body/Banner/Text"), Translated(StringIds::LosePanel_LevelFailed));
        // The skip button is the first entry in ButtonsTransforms, an order this check and the
        // rewarded advert test both rely on.
        EXPECT_FALSE(panel->ButtonsTransforms.front()->gameObject().activeSelf());
        EXPECT_EQ(panel->noAdvertNote->activeSelf(), l.skippable)
            << "only a skip that was on offer is explained";
        EXPECT_EQ(TextAt(panel, "Body/NoAdvert"), Translated("LosePanel_NoAdvert"));
        // Nothing closes this panel by itself, so it is removed here and given a frame before the
        // next case makes its own.
        runtime_->Destroy(&panel->gameObject());
        Frames(1, 0.02f);
    }
}

TEST_F(EndPanelsTest, RewardedAdvertsPayOnlyWhenWatchedToTheEnd) {
    auto* ads = UseAds();
    // Set before the panels are made, because they show or hide their advert buttons according to
    // it.
    ads->rewardedReady = true;
    int threeStars = 0, skips = 0, tripled = 0;
    // These handlers write to locals of this test, so they must be taken off again before it
    // returns. The first two are found again by owner and key, the third by the number that Add
    // returns.
    GameActions::OnThreeStarsBought.Register(this, "test", [&] { ++threeStars; });
    GameActions::OnSkipLevel.Register(this, "test", [&] { ++skips; });
    const int coinsHandler = GameActions::CoinMultiplierGranted.Add([&] { ++tripled; });

    UI_WinPanel* win = factory->CreateWinPanel(1);
    win->Initialize(1);
    EXPECT_TRUE(win->SkipButton->activeSelf());
    win->RequestThreeStars();
    ads->Close(false);  // closed early: nothing paid, the panel stays
    Frames(1, 0.02f);
    EXPECT_EQ(threeStars, 0);
    EXPECT_EQ(Count<UI_WinPanel>(), 1u);
    // Closing the first video early must leave the panel able to ask again. Both requests appear
    // in the list of shown videos, which is why "get_triple_stars" is expected twice.
    win->RequestThreeStars();
    ads->Close(true);
    // The panel may take until the next frame to go, so the count of panels is read after one.
    Frames(1, 0.02f);
    EXPECT_EQ(threeStars, 1);
    EXPECT_EQ(Count<UI_WinPanel>(), 0u) << "the 3-star panel replaces this one";

    UI_LosePanel* lose = factory->CreateLosePanel(EndPanelsFactory::LoseType::NoAmmo, false, true);
    lose->Initialize();
    EXPECT_TRUE(lose->ButtonsTransforms.front()->gameObject().activeSelf());
    EXPECT_FALSE(lose->noAdvertNote->activeSelf());
    // The panel is not checked for removal here, only that the skip is granted. It is destroyed by
    // hand further down.
    lose->skipButtonPressed();
    ads->Close(true);
    ads->Close(true);  // a second video pays nobody: the handler went with the first
    EXPECT_EQ(skips, 1);
    // The list keeps the order of the requests across both panels, and the bonus panel's video
    // comes later, so it is not in it yet.
    EXPECT_EQ(ads->shownRewarded,
              std::vector<std::string>({"get_triple_stars", "get_triple_stars", "skip_level"}));
    runtime_->Destroy(&lose->gameObject());

    UI_WinPanel* bonus = factory->CreateWinBonusPanel(150);
    ASSERT_NE(bonus, nullptr);
    bonus->InitializeBonus(150);
    EXPECT_EQ(TextAt(bonus, "Body/Banner/Text"), "+150");
    EXPECT_TRUE(bonus->TripleButton->activeSelf());
    // Tripling pays once and rewrites the banner from +150 to 3 x 150 = +450. The triple button
    // then gives way to the big continue button, so the prize cannot be tripled again from the
    // panel.
    bonus->RequestTripleReward();
    ads->Close(true);
    EXPECT_EQ(tripled, 1);
    EXPECT_EQ(TextAt(bonus, "Body/Banner/Text"), "+450");
    EXPECT_FALSE(bonus->TripleButton->activeSelf());
    EXPECT_TRUE(bonus->BigContinueButton->activeSelf());

    // The handlers hold references to this test's counters, and the channels outlive the test
    // body, so each one registered above is removed.
    GameActions::OnThreeStarsBought.Unregister(this, "test");
    GameActions::OnSkipLevel.Unregister(this, "test");
    GameActions::CoinMultiplierGranted.Remove(coinsHandler);
}

TEST_F(EndPanelsTest, BonusPanelWithoutAnAdvertAndThePrizeWheelButtons) {
    UI_WinPanel* bonus = factory->CreateWinBonusPanel(80);
    ASSERT_NE(bonus, nullptr);
    // With no rewarded video ready there is nothing to triple with, so the panel goes straight to
    // the layout that the tripled panel ends in: the big continue button alone.
    bonus->InitializeBonus(80);
    EXPECT_FALSE(bonus->TripleButton->activeSelf());
    EXPECT_TRUE(bonus->BigContinueButton->activeSelf());
    runtime_->Destroy(&bonus->gameObject());

    UI_WinPanel* win = factory->CreateWinPanel(2);
    win->Initialize(2);
    EXPECT_FALSE(win->WatchAdToSpinWheelButton->activeSelf()) << "hidden until a wheel is offered";
    EXPECT_FALSE(win->ThinContinueButton->activeSelf());
    // Offering the wheel swaps the big continue button for the wheel button and the thin continue
    // button, so exactly one of the two continue buttons is active.
    win->EnableWatchAdToSpinWheelButton();
    EXPECT_TRUE(win->WatchAdToSpinWheelButton->activeSelf());
    EXPECT_TRUE(win->ThinContinueButton->activeSelf());
    EXPECT_FALSE(win->BigContinueButton->activeSelf());
    win->OpenPrizeWheel();  // no wheel yet: logged, the slot waits for one
    // Raised by hand in place of a wheel. The start of the spin undoes the swap, since the offer
    // has been used.
    GameActions::OnPrizeWheelSpinStart.Invoke();
    EXPECT_FALSE(win->WatchAdToSpinWheelButton->activeSelf());
    EXPECT_FALSE(win->ThinContinueButton->activeSelf());
    EXPECT_TRUE(win->BigContinueButton->activeSelf());
    // The slot must be empty after the spin starts, otherwise a later spin would call into a panel
    // that may be gone.
    EXPECT_FALSE(GameActions::OnPrizeWheelSpinStart.fn);
}

TEST_F(EndPanelsTest, BackKeyOnTheLosePanelClosesItWithoutRestarting) {
    UI_LosePanel* panel = factory->CreateLosePanel(EndPanelsFactory::LoseType::NoAmmo, false, true);
    ASSERT_NE(panel, nullptr);
    panel->Initialize();
    // Gives the entrance time to end, because the back key is only dispatched to a panel that is
    // ready for input.
    Seconds(0.6f);
    // Sounds are compared with a count taken beforehand, so only the one made by the back key
    // matters.
    const int sounds = ButtonSounds();
    ASSERT_TRUE(BackManager::instance()->Dispatch());
    EXPECT_EQ(ButtonSounds() - sounds, 1);
    EXPECT_EQ(Count<UI_LosePanel>(), 1u) << "it leaves by its animation, not at once";
    Seconds(0.6f);
    EXPECT_EQ(Count<UI_LosePanel>(), 0u);
    // Leaving by the back key must not reach the restart channel, even after the closing animation
    // has run its course.
    EXPECT_EQ(restarts_, 0);
    EXPECT_FALSE(BackManager::instance()->Dispatch()) << "the closed panel no longer takes the back key";
}

TEST_F(EndPanelsTest, RestartAndNextGoOnAtOnceWhenNoAdvertIsDueAndOnlyOnce) {
    struct Case {
        const char* name;
        int restarts, nexts;
    };
    const Case cases[] = {{"win restart", 1, 0}, {"win next", 0, 1}, {"lose restart", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both totals are cleared for each case, so a press that went to the wrong channel shows
        // up as a count where 0 is expected.
        restarts_ = nexts_ = 0;
        const int sounds = ButtonSounds();
        const std::string name = c.name;
        Component* panel = nullptr;
        if (name == "lose restart") {
            auto* lose = factory->CreateLosePanel(EndPanelsFactory::LoseType::NoAmmo, false, true);
            ASSERT_NE(lose, nullptr);
            // The second press comes with no frame in between, so the panel has to remember the
            // first press at once and not rely on having left the screen.
            lose->restartButtonPressed();
            lose->restartButtonPressed();
            panel = lose;
        } else {
            auto* win = factory->CreateWinPanel(2);
            ASSERT_NE(win, nullptr);
            for (int i = 0; i < 2; ++i)
                name == "win next" ? win->NextButtonPressed() : win->RestartButtonPressed();
            panel = win;
        }
        // Checked without letting time pass: with no advert due, the first press goes through
        // inside the call itself.
        EXPECT_EQ(restarts_, c.restarts);
        EXPECT_EQ(nexts_, c.nexts);
        // The ignored second press must be silent too, so two presses make one sound.
        EXPECT_EQ(ButtonSounds() - sounds, 1);
        runtime_->Destroy(&panel->gameObject());
        Frames(1, 0.02f);
    }
}

TEST_F(EndPanelsTest, AfterAnAdvertThePanelWaitsForItOrForTheOffer) {
    struct Case {
        const char* name;
        bool ad, offer;
        // Set apart from the offer flag, because the flag only says that an offer was made. In the
        // third case it is set but no offer panel exists, and waiting for a closing signal would
        // then leave the player stuck.
        bool offerOnScreen;  // the offer panel really exists
    };
    const Case cases[] = {
        {"interstitial only", true, false, false},
        {"interstitial and offer", true, true, true},
        {"offer that removed itself at once", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* owner = runtime_->CreateObject("Panel");
        auto* host = owner->AddComponent<CanvasPanelAnimation>();
        GameObject* offer = nullptr;
        if (c.offerOnScreen) {
            offer = runtime_->CreateObject("Offer");
            offer->AddComponent<UI_AdsDiscountPanel>();
        }
        EndPanelContinuation continuation;
        int went = 0;
        // The two flags stand in for the advert policy's answer: whether an interstitial was shown
        // and whether an offer was made. The callback counts how often the panel goes on.
        continuation.Run(*host, {c.ad, c.offer}, [&went] { ++went; });
        EXPECT_EQ(went, 0);
        // Stops 0.1 s before the delay ends. The next wait takes it to 0.6 s past the delay, so
        // the case without an open offer must have gone on by then.
        Seconds(AdsController::AD_DELAY - 0.1f);
        EXPECT_EQ(went, 0) << "the interstitial covers the change";
        Seconds(0.7f);
        if (c.offerOnScreen) {
            Seconds(3.0f);
            EXPECT_EQ(went, 0) << "waits while the offer is open";
            // Raised by hand, since the offer panel here is a bare component that nobody closes.
            // The callback is expected within this call, with no further frame.
            GameActions::DiscountPanelClosed.Invoke();
        }
        EXPECT_EQ(went, 1);
        // A second closing signal, and a further second of running time, must find nothing left to
        // call.
        GameActions::DiscountPanelClosed.Invoke();
        Seconds(1.0f);
        EXPECT_EQ(went, 1) << "once only";
        // The owner's destruction does not cover the offer, which is a separate object, and one
        // left behind would look like an open offer to the next case.
        if (offer) runtime_->Destroy(offer);
        runtime_->Destroy(owner);
        Frames(1, 0.02f);
    }
}

TEST_F(EndPanelsTest, TheLevelPanelNamesTheLevelInEveryLanguage) {
    for (const char* language : {"English", "Chinese", "German", "Portuguese", "Spanish", "Japanese",
                                 "Russian", "Polish", "French"}) {
        SCOPED_TRACE(language);
        LanguageController::instance()->ForceLanguage(SystemLanguageFromName(language));
        // The text is built without a panel. Whatever the word order of the language, the number
        // has to be in it, and neither the "{0}" placeholder nor a "^" may be left.
        const std::string text = LevelInfoPanel::LevelNumberText(12);
        EXPECT_NE(text.find("12"), std::string::npos) << text;
        EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
        EXPECT_EQ(text.find('^'), std::string::npos) << text;
    }
}

TEST_F(EndPanelsTest, PanelsFitEveryScreenFromThreeByFourToNineByTwentyOneAndKeepOutOfTheNotch) {
    struct Screen_ {
        int width, height;
        float top, bottom;  // safe-area insets in pixels
    };
    // From 720 x 960, which is 3:4, to 540 x 1260, which is 9:21. The last entry repeats 540 x
    // 1170 with insets of 90 and 60 pixels, leaving a safe height of 1170 - 90 - 60 = 1020.
    const Screen_ screens[] = {
        {720, 960, 0, 0}, {540, 960, 0, 0}, {540, 1170, 0, 0}, {540, 1260, 0, 0}, {540, 1170, 90, 60}};
    // Half a pixel of slack on each side, so rounding in the scaled layout does not fail a panel
    // that sits exactly on the edge.
    auto inside = [](const Rect& r, const Rect& area) {
        return r.x >= area.x - 0.5f && r.y >= area.y - 0.5f && r.x + r.width <= area.x + area.width + 0.5f &&
               r.y + r.height <= area.y + area.height + 0.5f;
    };
    for (const Screen_& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " notch " +
                     std::to_string(s.top));
        // Size and insets are set before the panels are created, so they are laid out for this
        // screen from the start.
        Screen::SetSize(s.width, s.height);
        Screen::SetSafeAreaInsets(0, s.top, 0, s.bottom);
        UI_WinPanel* win = factory->CreateWinPanel(3);
        win->Initialize(3);
        UI_LosePanel* lose = factory->CreateLosePanel(EndPanelsFactory::LoseType::NoAmmo, false, true);
        lose->Initialize();
        // The panels grow from nothing, so they are measured only after the entrance. Earlier, a
        // shrunken body would fit any screen.
        Seconds(2.0f);
        const Rect safe = Screen::safeArea();
        for (Component* panel : {static_cast<Component*>(win), static_cast<Component*>(lose)}) {
            auto* body =
                panel->gameObject().transform().Find("Body")->gameObject().GetComponent<RectTransform>();
            EXPECT_TRUE(inside(body->ScreenRect(), safe)) << panel->gameObject().name;
        }
        // The character gets its own check, because a body rectangle that fits says nothing about
        // a picture that may reach beyond it.
        EXPECT_TRUE(inside(win->guyRenderer->rectTransform()->ScreenRect(), safe)) << "the character's head";
        runtime_->Destroy(&win->gameObject());
        runtime_->Destroy(&lose->gameObject());
        Frames(1, 0.02f);
    }
}
