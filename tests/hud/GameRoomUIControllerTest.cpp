// The HUD's buttons and layout: restart gives the advert policy its turn, exit goes to the menu,
// the scene wires both buttons, and a notched screen moves the top row out of the way.
#include <gtest/gtest.h>

#include <string>

#include "ads/GameEndPermissions.h"
#include "hud/GameRoomUIController.h"
#include "hud/UI_BulletsList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/data/SceneLoading.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tests/hud/HudTestSupport.h"

using namespace vk;

namespace {

struct GameRoomUIControllerTest : test::HudFixture {
    // A bare controller without the scene's buttons or row, enough for tests that call its
    // handlers directly.
    GameRoomUIController* MakeHud() {
        GameObject* hud = runtime_->CreateObject("HUD");
        return hud->AddComponent<GameRoomUIController>();
    }
    // The game room as the scene file builds it.
    GameRoomUIController* LoadRoom() {
        SceneLoading::Install(*runtime_);
        runtime_->LoadScene("GameRoom");
        runtime_->FlushSceneLoad();
        Frames(1, 0.02f);
        return runtime_->FindObjectOfType<GameRoomUIController>();
    }
    // Gives null both for a missing object and for one without a rectangle, so callers check the
    // result before use.
    RectTransform* RectOf(const std::string& name) {
        GameObject* obj = runtime_->Find(name);
        return obj ? obj->GetComponent<RectTransform>() : nullptr;
    }
};

}  // namespace

TEST_F(GameRoomUIControllerTest, RestartAsksThePolicyOnceAndWaitsOutAnInterstitial) {
    struct Case {
        const char* name;
        // When false, askRestartAd is left alone and the asked counter stays at 0, so the
        // single-question check is skipped for that case.
        bool ownAnswer;  // false: the policy itself
        bool adShown;
    };
    const Case cases[] = {
        {"the policy itself (nothing due yet)", false, false},
        {"no advert", true, false},
        {"an interstitial", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRoomUIController* hud = MakeHud();
        int asked = 0;
        if (c.ownAnswer)
            hud->askRestartAd = [&asked, &c] {
                ++asked;
                return GameEndPermissions::AdsResult{c.adShown, false};
            };
        restarts_ = 0;
        const int sounds = ButtonSounds();

        hud->OnRestart();
        hud->OnRestart();  // a second tap while the first is under way
        if (c.ownAnswer) {
            EXPECT_EQ(asked, 1);
        }
        EXPECT_EQ(ButtonSounds() - sounds, 1);
        if (c.adShown) {
            EXPECT_EQ(restarts_, 0) << "the interstitial covers the reload";
            // The two waits bracket the delay: the first read comes 0.1 s before it ends and must
            // see no restart, the second 0.1 s after it and must see one.
            Seconds(AdsController::AD_DELAY - 0.1f);
            EXPECT_EQ(restarts_, 0);
            Seconds(0.2f);
        }
        EXPECT_EQ(restarts_, 1);
        // Goes on well past the delay, so a second restart queued by the second tap would have
        // time to show up.
        Seconds(2.0f);
        EXPECT_EQ(restarts_, 1) << "one restart per press, however often it is tapped";
        EXPECT_EQ(menus_, 0);
        runtime_->Destroy(&hud->gameObject());
        Frames(1, 0.02f);
    }
}

TEST_F(GameRoomUIControllerTest, ExitPlaysTheButtonAndGoesBackToTheMenuOnce) {
    GameRoomUIController* hud = MakeHud();
    hud->OnBackToMainMenu();
    hud->OnBackToMainMenu();
    hud->OnRestart();  // too late: the room is being left
    // No time passes before this check: leaving asks for no advert delay, and the first press
    // closes the way for both later ones, which also make no sound.
    EXPECT_EQ(menus_, 1);
    EXPECT_EQ(restarts_, 0);
    EXPECT_EQ(ButtonSounds(), 1);
}

TEST_F(GameRoomUIControllerTest, TheSceneWiresBothButtonsToTheirChannels) {
    struct Case {
        const char* button;
        int restarts, menus;
    };
    const Case cases[] = {{"restart", 1, 0}, {"exit", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Capturing starts before the room is loaded, so errors raised while the scene is being
        // built are in the list.
        LogCapture log;
        GameRoomUIController* hud = LoadRoom();
        ASSERT_NE(hud, nullptr);
        // Only errors that mention this scene fail the test; other messages logged during the load
        // are let through.
        for (const LogLine& line : log.Lines())
            EXPECT_FALSE(line.level == LogLevel::Error &&
                         line.text.find("Scenes/GameRoom") != std::string::npos)
                << line.text;
        ASSERT_NE(hud->ExitButton(), nullptr);
        ASSERT_NE(hud->RestartButton(), nullptr);
        ASSERT_NE(hud->Bullets(), nullptr);
        EXPECT_EQ(hud->Bullets()->gameObject().transform().parent(), &hud->transform())
            << "the row lives in the HUD";
        // Cleared after the load, so the counts come from the click alone. Each button is checked
        // against both channels, which also catches the two being swapped.
        restarts_ = menus_ = 0;
        (std::string(c.button) == "exit" ? hud->ExitButton() : hud->RestartButton())->Click();
        EXPECT_EQ(restarts_, c.restarts);
        EXPECT_EQ(menus_, c.menus);
    }
}

TEST_F(GameRoomUIControllerTest, OnANotchedScreenTheTopRowClearsTheNotch) {
    // Holds each position twice: the anchored y in layout units, for the exact shift, and the
    // screen rectangle in pixels, for comparison with the notch.
    struct Placed {
        float row, exitSlot, restartSlot;     // anchored y
        Rect rowRect, exitRect, restartRect;  // screen pixels
    };
    // Loads the room afresh for the current screen settings. The lambda returns a value, which
    // ASSERT macros do not allow, so it uses EXPECT and then returns a zeroed result by hand when
    // something is missing.
    auto place = [this]() {
        Placed p{};
        GameRoomUIController* hud = LoadRoom();
        EXPECT_NE(hud, nullptr);
        if (!hud || !hud->Bullets()) return p;
        auto* row = hud->Bullets()->gameObject().GetComponent<RectTransform>();
        RectTransform* exitSlot = RectOf("ExitSlot");
        RectTransform* restartSlot = RectOf("RestartSlot");
        EXPECT_TRUE(row && exitSlot && restartSlot);
        if (!row || !exitSlot || !restartSlot) return p;
        p = {row->anchoredPosition().y,
             exitSlot->anchoredPosition().y,
             restartSlot->anchoredPosition().y,
             row->ScreenRect(),
             hud->ExitButton()->gameObject().GetComponent<RectTransform>()->ScreenRect(),
             hud->RestartButton()->gameObject().GetComponent<RectTransform>()->ScreenRect()};
        return p;
    };

    const float kInsetTop = 48.0f;
    Screen::SetSize(540, 1170);
    // The plain room is measured first, because the insets set next stay in force for the second
    // load.
    const Placed plain = place();
    Screen::SetSafeAreaInsets(0, kInsetTop, 0, 30);
    const Placed notched = place();

    // The row moves down by a fixed 90 units and the button slots land at -75. These are layout
    // units and not the 48 pixels of the inset, so the pixel check below is still needed.
    EXPECT_FLOAT_EQ(notched.row, plain.row - 90.0f);
    EXPECT_FLOAT_EQ(notched.exitSlot, -75.0f);
    EXPECT_FLOAT_EQ(notched.restartSlot, -75.0f);
    EXPECT_LT(notched.exitSlot, plain.exitSlot) << "the buttons move down, not up";
    // Everything the player presses or reads is below the safe area's top edge.
    const float safeTop = 1170.0f - kInsetTop;
    // Screen y grows upwards, so y + height is the top edge, and here it may not go above 1170 -
    // 48 = 1122.
    for (const Rect& r : {notched.rowRect, notched.exitRect, notched.restartRect})
        EXPECT_LE(r.y + r.height, safeTop);
    // And on the plain screen nothing falls off the top either.
    for (const Rect& r : {plain.rowRect, plain.exitRect, plain.restartRect})
        EXPECT_LE(r.y + r.height, 1170.0f);
}
