// The end panels and the level panel: they animate in and take input only once in, show their
// texts in the player's language, go on after the advert policy's answer, and leave by their own
// animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/UI_AdsDiscountPanel.h"
#include "hud/EndPanelContinuation.h"
#include "hud/EndPanelsFactory.h"
#include "hud/LevelInfoPanel.h"
#include "hud/UI_LosePanel.h"
#include "hud/UI_WinPanel.h"
#include "localization/LanguageController.h"
#include "localization/StringIds.h"
#include "menus/BackManager.h"
#include "menus/CanvasPanelAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudTestSupport.h"

using namespace vk;

namespace {

struct EndPanelsTest : test::HudFixture {
    EndPanelsFactory* factory = nullptr;

    void SetUp() override {
        HudFixture::SetUp();
        factory = runtime_->CreateObject("Panels")->AddComponent<EndPanelsFactory>();
        factory->losePanelNoAmmo = "Prefabs/UI/LosePanel_NoAmmo";
        factory->losePanelHostageDead = "Prefabs/UI/LosePanel_HostageDead";
        factory->winPanel_stars1 = "Prefabs/UI/WinPanel_Stars1";
        factory->winPanel_stars2 = "Prefabs/UI/WinPanel_Stars2";
        factory->winPanel_stars3 = "Prefabs/UI/WinPanel_Stars3";
    }
    static CanvasPanelAnimation* Animation(Component* panel) {
        return panel->gameObject().GetComponent<CanvasPanelAnimation>();
    }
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

TEST_F(EndPanelsTest, PanelsPopInTakeInputOnlyOnceInAndSpeakThePlayersLanguage) {
    Device::OverrideSystemLanguage("German");
    LanguageController::instance()->Initialize();
    struct Case {
        int stars;
        const char* title;
        int lit;
    };
    const Case wins[] = {{0, StringIds::WinPanel_Stars1, 0},
                         {1, StringIds::WinPanel_Stars1, 1},
                         {2, StringIds::WinPanel_Stars2, 2},
                         {3, StringIds::WinPanel_Stars3, 3}};
    for (const Case& c : wins) {
        SCOPED_TRACE(c.stars);
        UI_WinPanel* panel = factory->CreateWinPanel(c.stars);
        ASSERT_NE(panel, nullptr);
        panel->Initialize(c.stars);
        CanvasPanelAnimation* animation = Animation(panel);
        ASSERT_NE(animation, nullptr);
        Frames(1, 0.02f);
        EXPECT_FALSE(animation->Interactable()) << "no press while the panel moves in";
        Seconds(0.6f);
        EXPECT_FLOAT_EQ(animation->animationProgress, 1.0f);
        EXPECT_TRUE(animation->Interactable());
        EXPECT_EQ(TextAt(panel, "Body/Title"), Translated(c.title));
        EXPECT_EQ(TextAt(panel, "Body/Banner/Text"), Translated(StringIds::WinPanel_LevelComplete));
        int lit = 0;
        for (auto& star : panel->starImages) lit += star && star->sprite == panel->earnedStarSprite;
        EXPECT_EQ(lit, c.lit);
        EXPECT_FALSE(panel->SkipButton->activeSelf()) << "no rewarded advert is ready";
        panel->AnimateOUT();
        Seconds(0.6f);
        EXPECT_EQ(Count<UI_WinPanel>(), 0u) << "the way out removes the panel";
    }
    struct Lose {
        EndPanelsFactory::LoseType type;
        const char* reason;
    };
    for (const Lose& l : {Lose{EndPanelsFactory::LoseType::NoAmmo, StringIds::LosePanel_OutOfAmmo},
                          Lose{EndPanelsFactory::LoseType::HostageDead, StringIds::LosePanel_HostageKilled}}) {
        SCOPED_TRACE(l.reason);
        UI_LosePanel* panel = factory->CreateLosePanel(l.type, false, true);
        ASSERT_NE(panel, nullptr);
        panel->Initialize();
        Seconds(0.6f);
        EXPECT_TRUE(Animation(panel)->Interactable());
        EXPECT_EQ(TextAt(panel, "Body/Reason"), Translated(l.reason));
        EXPECT_EQ(TextAt(panel, "Body/Banner/Text"), Translated(StringIds::LosePanel_LevelFailed));
        runtime_->Destroy(&panel->gameObject());
        Frames(1, 0.02f);
    }
}

TEST_F(EndPanelsTest, BackKeyOnTheLosePanelClosesItWithoutRestarting) {
    UI_LosePanel* panel = factory->CreateLosePanel(EndPanelsFactory::LoseType::NoAmmo, false, true);
    ASSERT_NE(panel, nullptr);
    panel->Initialize();
    Seconds(0.6f);
    const int sounds = ButtonSounds();
    ASSERT_TRUE(BackManager::instance()->Dispatch());
    EXPECT_EQ(ButtonSounds() - sounds, 1);
    EXPECT_EQ(Count<UI_LosePanel>(), 1u) << "it leaves by its animation, not at once";
    Seconds(0.6f);
    EXPECT_EQ(Count<UI_LosePanel>(), 0u);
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
        restarts_ = nexts_ = 0;
        const int sounds = ButtonSounds();
        const std::string name = c.name;
        Component* panel = nullptr;
        if (name == "lose restart") {
            auto* lose = factory->CreateLosePanel(EndPanelsFactory::LoseType::NoAmmo, false, true);
            ASSERT_NE(lose, nullptr);
            lose->restartButtonPressed();
            lose->restartButtonPressed();
            panel = lose;
        } else {
            auto* win = factory->CreateWinPanel(2);
            ASSERT_NE(win, nullptr);
            for (int i = 0; i < 2; ++i) name == "win next" ? win->NextButtonPressed() : win->RestartButtonPressed();
            panel = win;
        }
        EXPECT_EQ(restarts_, c.restarts);
        EXPECT_EQ(nexts_, c.nexts);
        EXPECT_EQ(ButtonSounds() - sounds, 1);
        runtime_->Destroy(&panel->gameObject());
        Frames(1, 0.02f);
    }
}

TEST_F(EndPanelsTest, AfterAnAdvertThePanelWaitsForItOrForTheOffer) {
    struct Case {
        const char* name;
        bool ad, offer;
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
        continuation.Run(*host, {c.ad, c.offer}, [&went] { ++went; });
        EXPECT_EQ(went, 0);
        Seconds(AdsController::AD_DELAY - 0.1f);
        EXPECT_EQ(went, 0) << "the interstitial covers the change";
        Seconds(0.7f);
        if (c.offerOnScreen) {
            Seconds(3.0f);
            EXPECT_EQ(went, 0) << "waits while the offer is open";
            GameActions::DiscountPanelClosed.Invoke();
        }
        EXPECT_EQ(went, 1);
        GameActions::DiscountPanelClosed.Invoke();
        Seconds(1.0f);
        EXPECT_EQ(went, 1) << "once only";
        if (offer) runtime_->Destroy(offer);
        runtime_->Destroy(owner);
        Frames(1, 0.02f);
    }
}

TEST_F(EndPanelsTest, TheLevelPanelNamesTheLevelInEveryLanguage) {
    for (const char* language : {"English", "Chinese", "German", "Portuguese", "Spanish", "Japanese", "Russian",
                                 "Polish", "French"}) {
        SCOPED_TRACE(language);
        LanguageController::instance()->ForceLanguage(SystemLanguageFromName(language));
        const std::string text = LevelInfoPanel::LevelNumberText(12);
        EXPECT_NE(text.find("12"), std::string::npos) << text;
        EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
        EXPECT_EQ(text.find('^'), std::string::npos) << text;
    }
}
