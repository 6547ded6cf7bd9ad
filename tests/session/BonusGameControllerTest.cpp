// The bonus room as the game ships it: the chosen bonus level, its panel, one shot, the win panel
// with the coins, and what each way out pays.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/GameActions.h"
#include "core/Globals.h"
#include "core/SessionState.h"
#include "hud/CoinsCounter.h"
#include "hud/LevelInfoPanel.h"
#include "hud/UI_WinPanel.h"
#include "levels/BonusLevelsLibrary.h"
#include "levels/GameplayeHelper.h"
#include "menus/MainMenuController.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoading.h"
#include "player/BulletBehaviour.h"
#include "profile/PlayerCurrency.h"
#include "profile/UserPreferences.h"
#include "session/BonusGameController.h"
#include "tests/hud/HudTestSupport.h"

using namespace vk;

namespace {

// Plays the bonus room by raising game events and reading what comes back. SetUp attaches
// listeners, chooses a bonus level and builds the scene, so each test starts in front of the
// information panel. A test then presses OK, fakes the single shot and lets time pass in fixed
// frames. It checks the recorded input changes, the level results, the win panel, the money and
// the active scene. Session state is global, so it is reset before and after each test.
class BonusGameControllerTest : public test::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        ResetSessionState();
        GameActions::OnInputEnableChanged.Register(this, "test", [this](bool on) { input_.push_back(on); });
        // Add returns a handle that TearDown needs for Remove. The lambda captures this fixture,
        // so it must not stay registered once the test is over.
        decided_ = GameActions::OnLevelDecided.Add([this](const LevelResult& r) { results_.push_back(r); });
        // As the game room leaves it after winning level 20 of world 1: level 21 next.
        GameplayeHelper::InitializeGameData(GameMode::Standard, 21);
        // The index counts from zero, so 1 picks the second level of the list, BonusLevel2. The
        // choice has to come before Build, because the room opens on whatever is chosen by then.
        ASSERT_TRUE(BonusLevelsLibrary::Shared().Choose(GameMode::Standard, 1));
        ASSERT_TRUE(SceneLoading::Build(*runtime_, "BonusGameRoom"));
        Frames(1, 0.02f);
        controller_ = runtime_->FindObjectOfType<BonusGameController>();
        ASSERT_NE(controller_, nullptr);
    }
    void TearDown() override {
        GameActions::OnInputEnableChanged.Unregister(this, "test");
        GameActions::OnLevelDecided.Remove(decided_);
        ResetSessionState();
        HudFixture::TearDown();
    }
    LevelInfoPanel* Panel() { return runtime_->FindObjectOfType<LevelInfoPanel>(true); }
    UI_WinPanel* WinPanel() { return runtime_->FindObjectOfType<UI_WinPanel>(true); }
    // A failed ASSERT here leaves only this helper, not the calling test. The 1.5 s give the panel
    // time to go away and the input time to open.
    void PressOK() {
        ASSERT_NE(Panel(), nullptr);
        Panel()->OnOKButtonPressed();
        Seconds(1.5f);
    }
    // One shot that picks up `coins` and is gone.
    void ShootAndCollect(int coins) {
        // The order matters: the shot, then the coins while it counts as flying, then the live
        // count at zero before the event, so that handlers of the event find no bullet left.
        GameActions::OnPlayerShoot.Rise(nullptr);
        controller_->coinsCounter->IncrementCounter(coins);
        BulletBehaviour::BULLETS_EXISTS = 0;
        GameActions::OnBulletDestroyed.Rise();
    }
    int Completed() const { return UserPreferences::instance()->playerData.levelsCompleted; }

    BonusGameController* controller_ = nullptr;
    std::vector<bool> input_;
    std::vector<LevelResult> results_;
    int decided_ = 0;
};

}  // namespace

TEST_F(BonusGameControllerTest, OpensOnTheChosenLevelMarksItVisitedAndWaitsForOK) {
    EXPECT_NE(runtime_->Find("BonusLevel2"), nullptr) << "the library's second standard bonus level";
    EXPECT_GT(Camera::main()->orthographicSize, 0.0f);
    const auto& visited = UserPreferences::instance()->playerData.visitedBonusLevels;
    ASSERT_EQ(visited.size(), 1u);
    EXPECT_EQ(visited[0].gameMode, GameMode::Standard);
    EXPECT_EQ(visited[0].levelIds, std::vector<int>{1});
    // Level 20 of world 1 is the one whose win leads to this bonus level. With index 1 already
    // among the visited ones, asking again must be refused.
    EXPECT_FALSE(BonusLevelsLibrary::Shared().CheckVisitBonusLevelPermission(SinglePlayerGameData(
        GameMode::Standard, GameplayeHelper::InitializeGameData(GameMode::Standard, 20))))
        << "entering counts as the visit";

    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->isBonus);
    EXPECT_TRUE(Panel()->BonusElements->activeSelf());
    EXPECT_FALSE(Panel()->StandardElements->activeSelf());
    EXPECT_EQ(audio_->PlayCount("snd_level_start"), 1);
    Seconds(5.0f);
    EXPECT_NE(Panel(), nullptr) << "the bonus panel stays until OK";
    EXPECT_EQ(input_, std::vector<bool>{false});
    PressOK();
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(input_, (std::vector<bool>{false, true}));
}

TEST_F(BonusGameControllerTest, OneShotThenTheWinPanelWithTheCoinsWhateverWasCollected) {
    PressOK();
    const int completed = Completed();
    // Drops the false and true recorded while the room opened, so that front() below is the first
    // change caused by the shot.
    input_.clear();
    ShootAndCollect(35);
    EXPECT_EQ(input_.front(), false) << "the first shot closes the input: there is no second";
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].outcome, LevelResult::Outcome::Win);
    EXPECT_EQ(results_[0].coins, 35);
    EXPECT_EQ(results_[0].shots, 1);
    EXPECT_EQ(Completed(), completed + 1);

    // A second event with no bullet in flight must neither add a result nor raise the completed
    // count again.
    GameActions::OnBulletDestroyed.Rise();
    EXPECT_EQ(results_.size(), 1u) << "the end is decided once";
    EXPECT_EQ(Completed(), completed + 1);

    // 1.9 s and then 0.2 s more put the checks on both sides of the two-second wait.
    Seconds(1.9f);
    EXPECT_EQ(WinPanel(), nullptr) << "two seconds pass first";
    Seconds(0.2f);
    ASSERT_NE(WinPanel(), nullptr);
    EXPECT_EQ(WinPanel()->coinsCount, 35);
    EXPECT_EQ(audio_->PlayCount("snd_win_bonus"), 1);
}

TEST_F(BonusGameControllerTest, NextPaysTheCoinsTripledAfterTheAdvertAndTheOtherWaysOutPayNothing) {
    struct Case {
        const char* name;
        std::function<void()> leave;
        int paid;
        const char* scene;
    };
    // Each case collects 40 coins. Next pays 40, and with the multiplier granted beforehand 40 x 3
    // = 120. Restart and menu drop the coins.
    const std::vector<Case> cases = {
        {"next", [] { GameActions::OnPlayNext.Rise(); }, 40, "GameRoom"},
        {"triple coins, then next",
         [] {
             GameActions::CoinMultiplierGranted.Invoke();
             GameActions::OnPlayNext.Rise();
         },
         120, "GameRoom"},
        {"restart", [] { GameActions::OnRestartLevel.Rise(); }, 0, "BonusGameRoom"},
        {"back to the menu", [] { GameActions::OnBackToMenu.Rise(); }, 0, "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the room from SetUp and the later ones build their own. The level
        // choice of 21 is not made again, so the check at the end of the loop also shows that it
        // survives.
        if (!controller_) {
            ResetSessionState();
            ASSERT_TRUE(BonusLevelsLibrary::Shared().Choose(GameMode::Standard, 1));
            ASSERT_TRUE(SceneLoading::Build(*runtime_, "BonusGameRoom"));
            Frames(1, 0.02f);
            controller_ = runtime_->FindObjectOfType<BonusGameController>();
            ASSERT_NE(controller_, nullptr);
        }
        PressOK();
        ShootAndCollect(40);
        Seconds(2.1f);
        // Read after the win panel has come up and just before leaving, so the difference is what
        // the way out itself pays, at once and before the scene changes.
        const int money = PlayerCurrency::Money();
        c.leave();
        EXPECT_EQ(PlayerCurrency::Money() - money, c.paid);
        Seconds(1.2f);
        EXPECT_EQ(runtime_->activeSceneName(), c.scene);
        if (std::string(c.scene) == "MainMenu") {
            EXPECT_TRUE(MainMenuController::hasToOpenPicker);
        }
        EXPECT_EQ(Globals::instance()->gameData.LevelData()->absoluteLevelId, 21) << "the game room's choice";
        // The scene that held this controller has been replaced. Null makes the next case build a
        // new room instead of using the old pointer.
        controller_ = nullptr;
    }
}
