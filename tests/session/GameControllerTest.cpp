// The level controller's decisions, with the live counters of shots and enemies driven by hand.
#include <gtest/gtest.h>

#include <vector>

#include "ads/UI_AdsDiscountPanel.h"
#include "core/GameActions.h"
#include "core/Globals.h"
#include "core/SessionState.h"
#include "enemies/EnemyController.h"
#include "hud/CoinsCounter.h"
#include "hud/EndPanelsFactory.h"
#include "hud/GameRoomUIController.h"
#include "hud/LevelInfoPanel.h"
#include "hud/TutorialController.h"
#include "hud/UI_BulletsList.h"
#include "hud/UI_LosePanel.h"
#include "hud/UI_WinPanel.h"
#include "levels/BonusLevelsLibrary.h"
#include "levels/GameProgress.h"
#include "levels/GameplayeHelper.h"
#include "menus/MainMenuController.h"
#include "platform/core/Log.h"
#include "platform/data/SceneLoading.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "player/BulletBehaviour.h"
#include "player/GrenadeBehaviour.h"
#include "player/RocketBehaviour.h"
#include "profile/PlayerCurrency.h"
#include "profile/UserPreferences.h"
#include "session/GameController.h"
#include "tests/profile/ProfileTestSupport.h"

using namespace vk;

namespace {

// Checks how a level ends and what follows, without real shots or enemies. Tests set the static
// live counters by hand and raise the matching GameActions events; the controller under test reads
// the counters and decides. OpenRoom builds a small room with a HUD, a panel factory and the
// controller, and at least one frame must run before play starts. Waits are checked by stepping
// time to just before and just after the expected moment. Counters and flags are static, so SetUp
// and TearDown both reset them.
class GameControllerTest : public test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        ResetSessionState();
        // The default is one living enemy, so a level is not won until a test calls LastEnemyDies
        // or sets the count to zero itself.
        EnemyController::ENEMIES_ALIVE = 1;
        inputListener_ = [this](bool on) { input_.push_back(on); };
        GameActions::OnInputEnableChanged.Register(this, "test", inputListener_);
        lostAmmo_ = GameActions::OnLostAmmo.Add([this] { ++lostAmmoCount_; });
    }
    void TearDown() override {
        // Unregister takes the same owner and name as Register. Both listeners capture this
        // fixture, so they have to go before it does.
        GameActions::OnInputEnableChanged.Unregister(this, "test");
        GameActions::OnLostAmmo.Remove(lostAmmo_);
        ResetSessionState();
        RuntimeFixture::TearDown();
    }

    // A game room for standard level `level`, without an information panel unless asked.
    GameController* OpenRoom(int level = 1, bool infoPanel = false) {
        // The level choice is stored before the controller is created, because the controller
        // takes its level and shot counts from it.
        GameplayeHelper::InitializeGameData(GameMode::Standard, level);
        GameObject* hud = runtime_->CreateObject("HUD");
        auto* ui = hud->AddComponent<GameRoomUIController>();
        GameObject* panels = runtime_->CreateObject("Panels");
        auto* factory = panels->AddComponent<EndPanelsFactory>();
        factory->losePanelNoAmmo = "Prefabs/UI/LosePanel_NoAmmo";
        factory->losePanelHostageDead = "Prefabs/UI/LosePanel_HostageDead";
        factory->winPanel_stars1 = "Prefabs/UI/WinPanel_Stars1";
        factory->winPanel_stars2 = "Prefabs/UI/WinPanel_Stars2";
        factory->winPanel_stars3 = "Prefabs/UI/WinPanel_Stars3";

        // Fields are set between creation and the first frame, as a scene file would.
        Runtime::AwakeBatch batch(*runtime_);
        // The batch lasts until the function returns, so the UI, the factory and the panel prefab
        // are all assigned while it is still open.
        GameObject* obj = runtime_->CreateObject("GameController");
        auto* controller = obj->AddComponent<GameController>();
        controller->_gameRoomUI = Ref<GameRoomUIController>::From(ui);
        controller->endPanelsFactory = Ref<EndPanelsFactory>::From(factory);
        // Left unset, the prefab path means no information panel, and input opens without waiting
        // for one.
        if (infoPanel) controller->levelInfoPanelPrefab = "Prefabs/UI/LevelInfoPanel";
        return controller;
    }

    // Raises only the event: the bullet row counts down, but no bullet object appears and
    // BULLETS_EXISTS stays as it was. A test that needs a shot in flight sets that counter itself.
    void Shoot(int times = 1) {
        for (int i = 0; i < times; ++i) GameActions::OnPlayerShoot.Rise(nullptr);
    }
    // The count drops before the event is raised, because the controller looks at it while
    // handling the event. The other way round it would still see an enemy.
    void LastEnemyDies() {
        EnemyController::ENEMIES_ALIVE = 0;
        GameActions::OnEnemyDie.Rise();
    }
    // As with the enemies, the counter goes first: the controller decides the end inside this
    // event and only if nothing is in flight.
    void BulletGone() {
        BulletBehaviour::BULLETS_EXISTS = 0;
        GameActions::OnBulletDestroyed.Rise();
    }
    // Turns seconds into frames of 0.02 s. Adding 0.5 rounds to the nearest frame, so 2.1 s gives
    // 105 frames even if the division lands slightly below that.
    void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }

    template <class T>
    std::vector<T*> All() {
        return runtime_->FindObjectsOfType<T>(true);
    }
    UI_BulletsList* Row(GameController* c) { return c->GameRoomUI()->Bullets(); }

    std::vector<bool> input_;
    std::function<void(bool)> inputListener_;
    int lostAmmo_ = 0;
    int lostAmmoCount_ = 0;
};

TEST_F(GameControllerTest, LastEnemyDyingWhileABulletFliesWinsOnlyOnceTheBulletIsGone) {
    GameController* c = OpenRoom();
    Frames(1);
    Shoot();
    // Set after the shot and before the enemy dies, so the controller finds a bullet in flight
    // when the last enemy is gone.
    BulletBehaviour::BULLETS_EXISTS = 1;
    LastEnemyDies();
    EXPECT_TRUE(BulletBehaviour::DESTROY_BULLETS) << "flying bullets must remove themselves";
    EXPECT_TRUE(RocketBehaviour::DESTROY_ROCKETS) << "and so must rockets";
    EXPECT_TRUE(c->ActionsAllowed()) << "nothing is decided while a shot is in flight";
    // Longer than the 2 s the win panel waits. If the wait began with the enemy's death, the panel
    // would be here by now.
    Seconds(3.0f);
    EXPECT_TRUE(All<UI_WinPanel>().empty());

    BulletGone();
    EXPECT_FALSE(c->ActionsAllowed());
    EXPECT_EQ(input_.back(), false);
    // The wait starts when the bullet is gone: nothing after 1.9 s, the panel after 2.1 s.
    Seconds(1.9f);
    EXPECT_TRUE(All<UI_WinPanel>().empty()) << "the win panel waits 2 s";
    Seconds(0.2f);
    auto wins = All<UI_WinPanel>();
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0]->starsCount, 3) << "one shot of a level with one gold shot";
    EXPECT_TRUE(All<UI_LosePanel>().empty());
}

TEST_F(GameControllerTest, LastEnemyWithTheLastShotIsAWinNeverANoAmmoLoss) {
    GameController* c = OpenRoom();
    Frames(1);
    const int shots = Row(c)->BulletsLeft();
    // Level 1 gives four shots, one gold and three ordinary.
    ASSERT_EQ(shots, 4);
    Shoot(shots - 1);
    EXPECT_EQ(input_.back(), true) << "shots are left";
    Shoot();
    EXPECT_EQ(Row(c)->BulletsLeft(), 0);
    EXPECT_EQ(input_.back(), false) << "the last shot turns input off at once";

    BulletBehaviour::BULLETS_EXISTS = 1;
    LastEnemyDies();
    // Both conditions hold at this event, no shots left and no enemies left. The win must take
    // precedence, and the lost-ammunition event must not be raised at all.
    BulletGone();
    Seconds(2.1f);
    EXPECT_EQ(All<UI_WinPanel>().size(), 1u);
    EXPECT_TRUE(All<UI_LosePanel>().empty());
    EXPECT_EQ(lostAmmoCount_, 0);
}

TEST_F(GameControllerTest, OutOfShotsWithEnemiesLeftLosesOnceTheLastShotIsGone) {
    LogCapture log;
    GameController* c = OpenRoom();
    Frames(1);
    // All four shots are used while the enemy count stays at one, which makes this a loss as soon
    // as nothing flies.
    Shoot(4);
    BulletBehaviour::BULLETS_EXISTS = 1;
    Seconds(0.5f);
    EXPECT_TRUE(All<UI_LosePanel>().empty()) << "the shot is still flying";
    BulletGone();
    // No frame runs between the event and this look: unlike the win panel, the no-ammunition panel
    // appears within the event itself.
    auto loses = All<UI_LosePanel>();
    ASSERT_EQ(loses.size(), 1u);
    EXPECT_EQ(loses[0]->loseType, LoseType::NoAmmo);
    EXPECT_EQ(lostAmmoCount_, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[ANALYTICS] Ammunition Depleted LevelId_1"));
    EXPECT_FALSE(c->ActionsAllowed());

    // A later end request is ignored by the guard.
    LastEnemyDies();
    // Past the 2 s of a win, so a second decision would have shown its panel by now.
    Seconds(2.5f);
    EXPECT_TRUE(All<UI_WinPanel>().empty());
}

TEST_F(GameControllerTest, HostageDeathLosesEvenIfTheLastEnemyDiesDuringTheWait) {
    OpenRoom();
    Frames(1);
    GameActions::OnHostageDie.Rise();
    EXPECT_EQ(input_.back(), false);
    // The times add up from the death: the enemy dies at 0.5 s, the look at 1.3 s finds no panel,
    // and the one at 1.6 s finds it.
    Seconds(0.5f);
    LastEnemyDies();
    Seconds(0.8f);
    EXPECT_TRUE(All<UI_LosePanel>().empty()) << "the lose panel comes 1.5 s after the death";
    Seconds(0.3f);
    auto loses = All<UI_LosePanel>();
    ASSERT_EQ(loses.size(), 1u);
    EXPECT_EQ(loses[0]->loseType, LoseType::HostageDead);
    // A win begun by the enemy's death at 0.5 s would show at 2.5 s. This wait runs to 4.1 s, so
    // it would be seen.
    Seconds(2.5f);
    EXPECT_TRUE(All<UI_WinPanel>().empty());
}

// A real time-fused grenade, floating where it was thrown.
GrenadeBehaviour* LiveGrenade(Runtime& runtime, float fuse) {
    // The batch covers the whole set-up, so the fuse time and the gravity are set before the
    // function returns the grenade.
    Runtime::AwakeBatch batch(runtime);
    GameObject* g = runtime.CreateObject("Grenade");
    auto* body = g->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    auto* grenade = g->AddComponent<GrenadeBehaviour>();
    grenade->timeToExplode = fuse;
    return grenade;
}

// A grenade counts as a shot in flight just like a bullet. Each case gives the level a different
// reason to end while one is alive, then checks that exactly one end panel comes.
TEST_F(GameControllerTest, AGrenadeInFlightHoldsTheEndOfTheLevelUntilItsFuseRunsOut) {
    enum class End { LastEnemyDies, LastShotMisses, HostageDies };
    struct Case {
        const char* what;
        End end;
        bool win;
        LoseType loseType;
    };
    // The lose type of the winning case is a filler, as it is compared only when a loss is
    // expected.
    const Case cases[] = {{"the last enemy died", End::LastEnemyDies, true, {}},
                          {"no shots left", End::LastShotMisses, false, LoseType::NoAmmo},
                          {"a hostage died meanwhile", End::HostageDies, false, LoseType::HostageDead}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Restart();
        ResetSessionState();
        EnemyController::ENEMIES_ALIVE = 1;
        OpenRoom();
        Frames(1);
        // Four shots empty the row, which makes the level lost once nothing flies. One shot leaves
        // three, so the other cases cannot end for want of ammunition.
        Shoot(k.end == End::LastShotMisses ? 4 : 1);
        // A Ref is kept, not a raw pointer, because it turns false when the grenade is destroyed.
        // The check after the fuse relies on that.
        Ref<GrenadeBehaviour> grenade = Ref<GrenadeBehaviour>::From(LiveGrenade(*runtime_, 1.0f));
        // No bullet was counted, so the one shot in flight is the grenade.
        EXPECT_EQ(GameController::ShotsInFlight(), 1);
        if (k.end == End::LastEnemyDies) LastEnemyDies();
        if (k.end == End::HostageDies) GameActions::OnHostageDie.Rise();
        Seconds(0.9f);
        EXPECT_TRUE(All<UI_WinPanel>().empty());
        if (k.end != End::HostageDies) {
            EXPECT_TRUE(All<UI_LosePanel>().empty()) << "the grenade still flies";
        }
        // 0.9 s and 0.2 s make 1.1 s, just past the fuse of 1 s.
        Seconds(0.2f);
        EXPECT_FALSE(grenade) << "its fuse ran out";
        EXPECT_EQ(GameController::ShotsInFlight(), 0);
        // Covers the 2 s win wait, counted from the end of the fuse, and the 1.5 s wait after a
        // hostage's death.
        Seconds(2.5f);
        EXPECT_EQ(All<UI_WinPanel>().size(), k.win ? 1u : 0u);
        auto loses = All<UI_LosePanel>();
        ASSERT_EQ(loses.size(), k.win ? 0u : 1u) << "one end only";
        if (!k.win) {
            EXPECT_EQ(loses[0]->loseType, k.loseType);
        }
    }
}

TEST_F(GameControllerTest, ReviveRefillsTheShotsOrWinsWhenNoEnemyIsLeft) {
    GameController* c = OpenRoom();
    Frames(1);
    Shoot(4);
    // With no shots left and an enemy alive this loses the level, which is the state a revive
    // starts from.
    BulletGone();
    ASSERT_FALSE(c->ActionsAllowed());

    // Raised by hand to show that the revive clears them. Left on, they would make the new shots
    // remove themselves.
    BulletBehaviour::DESTROY_BULLETS = true;
    RocketBehaviour::DESTROY_ROCKETS = true;
    GameActions::OnReviveUsed.Rise();
    EXPECT_TRUE(c->ActionsAllowed());
    EXPECT_FALSE(BulletBehaviour::DESTROY_BULLETS);
    EXPECT_FALSE(RocketBehaviour::DESTROY_ROCKETS);
    // The whole row is back, the gold shot included, so stars can be earned again.
    EXPECT_EQ(Row(c)->BulletsLeft(), 4);
    EXPECT_EQ(Row(c)->GoldBulletsLeft(), 1);
    EXPECT_EQ(input_.back(), true);

    Shoot(4);
    BulletGone();
    ASSERT_FALSE(c->ActionsAllowed());
    // Only the counter changes and no death event is raised, so the revive itself has to notice
    // that no enemy is left.
    EnemyController::ENEMIES_ALIVE = 0;
    GameActions::OnReviveUsed.Rise();
    Seconds(2.1f);
    EXPECT_EQ(All<UI_WinPanel>().size(), 1u) << "a revive with no enemy left wins the level";
}

TEST_F(GameControllerTest, WinPaysStarsAboveTheBestEarlierResultAndRecordsProgress) {
    // On level 1 one shot earns three stars, two shots earn two and three shots earn one.
    struct Case {
        int shots;          // shots used in this win
        int expectedStars;  // level 1: one gold shot, three ordinary
        int expectedCoins;  // paid on top of what the earlier wins paid
    };
    // A 1-star win, then an improvement to 3 stars, then a replay with fewer stars.
    const std::vector<Case> wins = {{3, 1, 100}, {1, 3, 200}, {2, 2, 0}};
    // Each star above the best earlier result pays 100. The first win pays 1 x 100, the second (3
    // - 1) x 100 = 200, and the third pays nothing because two stars do not beat three. The order
    // of the cases therefore matters.
    for (const Case& w : wins) {
        SCOPED_TRACE(testing::Message() << w.shots << " shots");
        const int money = PlayerCurrency::Money();
        // Read anew for each win, since the count grows by one each time, even for a replay that
        // pays nothing.
        const int completed = UserPreferences::instance()->playerData.levelsCompleted;
        OpenRoom();
        Frames(1);
        Shoot(w.shots);
        LastEnemyDies();
        Seconds(2.1f);
        auto panels = All<UI_WinPanel>();
        ASSERT_EQ(panels.size(), 1u);
        EXPECT_EQ(panels[0]->starsCount, w.expectedStars);
        EXPECT_EQ(PlayerCurrency::Money() - money, w.expectedCoins);
        EXPECT_EQ(UserPreferences::instance()->playerData.levelsCompleted, completed + 1);
        EXPECT_FALSE(GameProgress::instance()->GetProgress(GameMode::Standard)->GetLevelStatus(2).isLocked);
        // Clears the room right away so that the next round finds only its own panels. The
        // progress is kept, which the later cases depend on. The enemy count is set back because
        // the win left it at zero.
        runtime_->LoadScene("GameRoom");
        runtime_->FlushSceneLoad();
        EnemyController::ENEMIES_ALIVE = 1;
    }
    // The last win had two stars; the stored best must stay at three.
    EXPECT_EQ(GameProgress::instance()->GetProgress(GameMode::Standard)->GetLevelStatus(1).levelScore, 3);
}

TEST_F(GameControllerTest, CoinsPickedUpInTheLevelArePaidWithTheWinAndNotWithALoss) {
    struct Case {
        bool win;
        int expectedCoins;  // level 1, first result: a 1-star win pays 100 for its star
    };
    // The loss comes first and leaves no stars behind, so the win after it is still a first
    // result: 100 for one star plus the 5 + 10 coins picked up.
    for (const Case c : {Case{false, 0}, Case{true, 100 + 15}}) {
        SCOPED_TRACE(c.win ? "win" : "loss");
        const int money = PlayerCurrency::Money();
        OpenRoom();
        auto* counter = runtime_->CreateObject("CoinsCounter")->AddComponent<CoinsCounter>();
        Frames(1);
        counter->IncrementCounter(5);
        counter->IncrementCounter(10);
        // Three shots give a one-star win; all four with the enemy alive give the loss.
        Shoot(c.win ? 3 : 4);
        if (c.win) LastEnemyDies();
        // This is what ends the losing case. In the winning case the level is already decided and
        // the event changes nothing.
        BulletGone();
        Seconds(2.1f);
        EXPECT_EQ(PlayerCurrency::Money() - money, c.expectedCoins);
        runtime_->LoadScene("GameRoom");
        runtime_->FlushSceneLoad();
        EnemyController::ENEMIES_ALIVE = 1;
    }
}

TEST_F(GameControllerTest, RestartReloadsTheRoomAfterTheLoadingScreenAndWaitsForTheDiscountOffer) {
    OpenRoom();
    Frames(1);
    GameObject* offer = runtime_->CreateObject("Discount");
    // An open offer is all the restart has to wait for, so the panel is created bare, without its
    // prefab.
    auto* discount = offer->AddComponent<UI_AdsDiscountPanel>();
    GameActions::OnRestartLevel.Rise();
    EXPECT_EQ(input_.back(), false);
    // Well past the one second of the loading screen, so only the open offer can be holding the
    // restart back.
    Seconds(3.0f);
    EXPECT_NE(runtime_->activeSceneName(), "GameRoom") << "the offer is still open";
    discount->OnBackAction();  // the offer goes 0.1 s later, then the restart's next look finds it gone
    Seconds(0.6f);
    EXPECT_NE(runtime_->activeSceneName(), "GameRoom") << "the loading screen shows for a second first";
    Seconds(1.5f);
    EXPECT_EQ(runtime_->activeSceneName(), "GameRoom");
}

TEST_F(GameControllerTest, NextLevelSkipAndBackToMenuChooseTheSceneAndTheLevel) {
    // One table covers the three ways out. Next and skip move the stored level from 1 to 2, while
    // the menu leaves it at 1.
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* scene;
        int levelAfter;  // Globals.gameData's level afterwards
    };
    const std::vector<Case> cases = {
        {"next after a win", [] { GameActions::OnPlayNext.Rise(); }, "GameRoom", 2},
        {"skip", [] { GameActions::OnSkipLevel.Rise(); }, "GameRoom", 2},
        {"back to menu", [] { GameActions::OnBackToMenu.Rise(); }, "MainMenu", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Restart();
        EnemyController::ENEMIES_ALIVE = 1;
        OpenRoom();
        Frames(1);
        const int completed = UserPreferences::instance()->playerData.levelsCompleted;
        // Taken before the way out is used, to compare with the score after a skip.
        const int bestScore =
            GameProgress::instance()->GetProgress(GameMode::Standard)->GetLevelStatus(1).levelScore;
        // Only next needs a finished level. Skip and menu are used in the middle of play, with the
        // enemy still alive.
        if (std::string(k.name) == "next after a win") {
            Shoot();
            LastEnemyDies();
            Seconds(2.1f);
        }
        LogCapture log;
        k.act();
        // Just over the second for which the loading screen shows.
        Seconds(1.1f);
        EXPECT_EQ(runtime_->activeSceneName(), k.scene);
        ASSERT_TRUE(Globals::instance()->gameData.LevelData());
        EXPECT_EQ(Globals::instance()->gameData.LevelData()->absoluteLevelId, k.levelAfter);
        if (std::string(k.name) == "skip") {
            EXPECT_FALSE(
                GameProgress::instance()->GetProgress(GameMode::Standard)->GetLevelStatus(2).isLocked);
            EXPECT_EQ(GameProgress::instance()->GetProgress(GameMode::Standard)->GetLevelStatus(1).levelScore,
                      bestScore)
                << "a skip keeps the best score";
            // A skip counts as a completed level although it earns no score.
            EXPECT_EQ(UserPreferences::instance()->playerData.levelsCompleted, completed + 1);
            EXPECT_TRUE(log.Contains(LogLevel::Info, "[ANALYTICS] Skip Level Granted Skip_Granted:1:1"));
        }
        if (std::string(k.name) == "back to menu") {
            // The menu learns through these static fields to open its level picker on the mode
            // just played.
            EXPECT_TRUE(MainMenuController::hasToOpenPicker);
            EXPECT_EQ(MainMenuController::lastPlayedMode, GameMode::Standard);
        }
    }
}

TEST_F(GameControllerTest, TheTenthAndTwentiethLevelOfAWorldLeadToTheirBonusLevelOnce) {
    struct Case {
        const char* name;
        int level;  // absolute
        std::function<void()> leave;
        int bonusIndex;
        int next;
    };
    // A world has 20 levels, so level 20 of world 2 is 20 + 20 = 40. Each world has two bonus
    // levels, after its 10th and its 20th, counted from zero: world 1 has 0 and 1, world 2 has 2
    // and 3. Level 40 therefore leads to index 3.
    const std::vector<Case> cases = {
        {"win level 10 of world 1", 10, [] { GameActions::OnPlayNext.Rise(); }, 0, 11},
        {"skip level 20 of world 2", 40, [] { GameActions::OnSkipLevel.Rise(); }, 3, 41},
    };
    // Plays a case from a clean room up to the scene change. It runs twice for each case, before
    // and after the bonus level has been visited.
    auto play = [this](const Case& c) {
        runtime_->LoadScene("GameRoom");
        runtime_->FlushSceneLoad();
        EnemyController::ENEMIES_ALIVE = 1;
        OpenRoom(c.level);
        Frames(1);
        // Index 0 marks the case that wins its level first; the other one skips without a win.
        if (c.bonusIndex == 0) {
            Shoot();
            LastEnemyDies();
            Seconds(2.1f);
        }
        c.leave();
        Seconds(1.1f);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(c);
        EXPECT_EQ(runtime_->activeSceneName(), "BonusGameRoom");
        EXPECT_EQ(BonusLevelsLibrary::Shared().levelIndexToSpawn, c.bonusIndex);
        EXPECT_EQ(BonusLevelsLibrary::Shared().spawnLevelMode, GameMode::Standard);
        // The stored level already points past the bonus level, so the bonus room need not work
        // out where to go next.
        EXPECT_EQ(Globals::instance()->gameData.LevelData()->absoluteLevelId, c.next)
            << "the level after the bonus one";
        // The bonus room records the visit; the same level later goes straight on.
        ASSERT_TRUE(SceneLoading::Build(*runtime_, "BonusGameRoom"));
        Frames(1);
        // The same way out again, now with the visit recorded: it must lead straight to the game
        // room and to the same next level.
        play(c);
        EXPECT_EQ(runtime_->activeSceneName(), "GameRoom");
        EXPECT_EQ(Globals::instance()->gameData.LevelData()->absoluteLevelId, c.next);
    }
}

TEST_F(GameControllerTest, ThreeStarsAdvertRecordsThreeStarsAndShowsAThreeStarPanelWithoutCoins) {
    OpenRoom();
    Frames(1);
    // Three shots leave room for the advert to raise the result from one star to three.
    Shoot(3);
    LastEnemyDies();
    Seconds(2.1f);
    auto first = All<UI_WinPanel>();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(first[0]->starsCount, 1);
    // Read after the one-star win has been paid, so the comparison below covers the advert alone.
    // The two added stars must pay nothing.
    const int money = PlayerCurrency::Money();
    first[0]->RewardAdWatched();  // removes itself, then raises the channel
    // The first panel is gone after this frame, so its pointer must not be used again and the
    // panels are looked up anew.
    Frames(1);
    auto panels = All<UI_WinPanel>();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->starsCount, 3);
    EXPECT_EQ(PlayerCurrency::Money(), money);
    EXPECT_EQ(GameProgress::instance()->GetProgress(GameMode::Standard)->GetLevelStatus(1).levelScore, 3);
}

TEST_F(GameControllerTest, InformationPanelOnTheFirstAttemptOnlyAndInputWaitsForIt) {
    OpenRoom(1, true);
    Frames(1);
    EXPECT_EQ(All<LevelInfoPanel>().size(), 1u);
    // Input has been turned off once and not yet on again, as the panel is still showing.
    EXPECT_EQ(input_, std::vector<bool>{false});
    Seconds(2.0f);
    EXPECT_TRUE(All<LevelInfoPanel>().empty()) << "an ordinary level's panel leaves by itself";
    EXPECT_EQ(input_.back(), true);

    runtime_->LoadScene("GameRoom");
    runtime_->FlushSceneLoad();
    // Forgets the changes of the first attempt, so the check below sees only those of the restart.
    input_.clear();
    OpenRoom(1, true);
    Frames(1);
    EXPECT_TRUE(All<LevelInfoPanel>().empty()) << "a restart of the same level shows no panel";
    // Without a panel to wait for, input goes off and on again within the first frame.
    EXPECT_EQ(input_, (std::vector<bool>{false, true}));
}

TEST_F(GameControllerTest, ALevelWithATutorialShowsItInsteadOfTheInformationPanelAndWaitsForOK) {
    const std::vector<TutorialData> tutorials{
        {GameMode::Rocket, 1, 2, "Prefabs/UI/Tutorials/Tutorial_Rocket"},  // another mode: not this one
        {GameMode::Standard, 1, 2, "Prefabs/UI/Tutorials/Tutorial_Shoot"},
        {GameMode::Standard, 1, 2, "Prefabs/UI/Tutorials/Tutorial_Portals"}};  // only the first counts
    GameController* c = OpenRoom(2, true);
    // Assigned after OpenRoom has returned, which is still in time because the list is looked at
    // in the first frame. An entry counts when its mode, world and level all match.
    c->tutorials = tutorials;
    Frames(1);
    EXPECT_TRUE(All<LevelInfoPanel>().empty());
    auto shown = All<TutorialController>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->gameObject().name, "Tutorial_Shoot");
    // An information panel would have left by itself long before this. The tutorial must not.
    Seconds(10.0f);
    EXPECT_EQ(input_, std::vector<bool>{false}) << "input waits for the player's OK";

    // The button is found by object names inside the tutorial prefab, so renaming one of them
    // there breaks this lookup.
    Transform* ok = shown[0]->transform().Find("Panel/Card/OKButton");
    ASSERT_NE(ok, nullptr);
    ok->gameObject().GetComponent<Button>()->Click();
    Seconds(0.5f);
    EXPECT_TRUE(All<TutorialController>().empty());
    EXPECT_EQ(input_, (std::vector<bool>{false, true}));

    // The level after it has no tutorial: its information panel is back.
    runtime_->LoadScene("GameRoom");
    runtime_->FlushSceneLoad();
    // Level 3 matches none of the entries, so the same list must not keep the information panel
    // away.
    OpenRoom(3, true)->tutorials = tutorials;
    Frames(1);
    EXPECT_TRUE(All<TutorialController>().empty());
    EXPECT_EQ(All<LevelInfoPanel>().size(), 1u);
}

TEST_F(GameControllerTest, AGameRoomOpenedWithoutAChoicePlaysStandardLevelOne) {
    // An empty choice, as when the room is opened without going through the menu.
    Globals::instance()->gameData = SinglePlayerGameData();
    GameObject* obj = runtime_->CreateObject("GameController");
    auto* c = obj->AddComponent<GameController>();
    // Read right after AddComponent, without a batch or a frame: the controller falls back to the
    // default level while it is being created.
    EXPECT_EQ(c->gameData.Mode(), GameMode::Standard);
    EXPECT_EQ(c->CurrentLevelID(), 1);
    EXPECT_EQ(c->initialBullets, 4);
    EXPECT_EQ(c->initialGoldBullets, 1);
}

TEST_F(GameControllerTest, HandlersAreRemovedWithTheController) {
    GameController* c = OpenRoom();
    Frames(1);
    // One frame lets the destruction take effect before any event is raised. A handler still
    // registered after that would run on a controller that is gone.
    runtime_->Destroy(&c->gameObject());
    Frames(1);
    LastEnemyDies();
    GameActions::OnHostageDie.Rise();
    GameActions::OnRestartLevel.Rise();
    // Longer than each of the waits involved: 2 s for a win, 1.5 s after a hostage's death and 1 s
    // for the loading screen.
    Seconds(3.0f);
    EXPECT_TRUE(All<UI_WinPanel>().empty());
    EXPECT_TRUE(All<UI_LosePanel>().empty());
    // OpenRoom puts its objects together by hand and loads no scene, so the name is still empty
    // unless the restart was handled.
    EXPECT_EQ(runtime_->activeSceneName(), "");
}

}  // namespace
