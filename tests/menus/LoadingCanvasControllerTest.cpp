// Scene changes through the loading screen, and the start-up sequence of the first scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menus/LoadingCanvasController.h"
#include "menus/LoadingSceneController.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/data/SceneLoading.h"
#include "platform/data/Templates.h"
#include "platform/ui/Canvas.h"
#include "profile/UserPreferences.h"
#include "tests/profile/ProfileTestSupport.h"

using namespace vk;

namespace {

// Records the scene names announced through OnSceneChange, so a test can tell how often a scene
// was loaded as well as which one is active. Time passes by whole frames of 0.02 seconds.
class LoadingCanvasTest : public test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The listener captures this fixture while the event belongs to the class, so it would
        // outlive the test. The returned handle lets TearDown remove it before the runtime goes.
        changes_ = LoadingCanvasController::OnSceneChange.Add(
            [this](std::string name) { requested_.push_back(name); });
    }
    void TearDown() override {
        LoadingCanvasController::OnSceneChange.Remove(changes_);
        RuntimeFixture::TearDown();
    }
    LoadingCanvasController* Screen() { return runtime_->FindObjectOfType<LoadingCanvasController>(true); }
    // Rounds to the nearest frame: 0.06 / 0.02 may come out just under 3 in floats, and plain
    // truncation would then run one frame too few.
    void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }

    int changes_ = 0;
    std::vector<std::string> requested_;
};

TEST_F(LoadingCanvasTest, SceneIsReplacedOneSecondAfterTheRequestWithTheScreenShownMeanwhile) {
    LoadingCanvasController::LoadScene("MainMenu");
    LoadingCanvasController* screen = Screen();
    ASSERT_NE(screen, nullptr) << "made from Prefabs/UI/LoadingCanvas";
    EXPECT_TRUE(screen->gameObject().persistent());
    EXPECT_TRUE(screen->IsShown());
    // 48 frames reach 0.96 s and the 3 below reach 1.02 s, which brackets the one-second wait.
    Seconds(0.96f);
    EXPECT_EQ(runtime_->activeSceneName(), "");
    EXPECT_TRUE(requested_.empty());
    Seconds(0.06f);
    EXPECT_EQ(runtime_->activeSceneName(), "MainMenu");
    EXPECT_EQ(requested_, std::vector<std::string>{"MainMenu"});
    EXPECT_FALSE(screen->IsShown()) << "the screen hides when the new scene is active";
    EXPECT_EQ(Screen(), screen) << "the screen survives the change";

    // The same screen serves the next change.
    LoadingCanvasController::LoadScene("GameRoom");
    EXPECT_TRUE(screen->IsShown());
    Seconds(1.04f);
    EXPECT_EQ(runtime_->activeSceneName(), "GameRoom");
    EXPECT_EQ(runtime_->FindObjectsOfType<LoadingCanvasController>(true).size(), 1u);
}

TEST_F(LoadingCanvasTest, ASecondRequestWhileOneWaitsIsIgnoredAndLogged) {
    LogCapture log;
    LoadingCanvasController::LoadScene("GameRoom");
    Seconds(0.5f);
    LoadingCanvasController::LoadScene("GameRoom");
    LoadingCanvasController::LoadScene("MainMenu");
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "LoadScene(\"MainMenu\") ignored: \"GameRoom\" is already loading"));
    // Counted from the first request this makes 1.04 s, so the ignored requests must not have
    // restarted the wait.
    Seconds(0.54f);
    EXPECT_EQ(runtime_->activeSceneName(), "GameRoom");
    // Leaves time for a wrongly queued second load to show up in the recorded names.
    Seconds(2.0f);
    EXPECT_EQ(requested_, std::vector<std::string>{"GameRoom"}) << "loaded once";
    // The warning above is the single entry naming GameRoom: repeating the request for the scene
    // already on its way is dropped without a log line.
    EXPECT_EQ(log.Count("GameRoom"), 1);
}

TEST_F(LoadingCanvasTest, WithoutALoadingScreenTemplateTheSceneLoadsAtOnce) {
    namespace fs = std::filesystem;
    const std::string empty = Path("no-assets");
    fs::create_directories(empty);
    Resources::SetRoots({empty});
    // A template cached by an earlier test would still be found despite the empty root, so the
    // cache has to go too.
    Templates::ClearCache();
    LoadingCanvasController::LoadScene("MainMenu");
    Frames(1);
    EXPECT_EQ(runtime_->activeSceneName(), "MainMenu");
    EXPECT_EQ(requested_, std::vector<std::string>{"MainMenu"});
    // Roots and cache are shared by the whole process; later tests need the real assets back.
    Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
    Templates::ClearCache();
}

TEST_F(LoadingCanvasTest, TheScreenShowsOneOfItsGunnerAnimations) {
    LoadingCanvasController::LoadScene("MainMenu");
    LoadingCanvasController* screen = Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->gunnerAnimations.size(), 3u);
    ASSERT_TRUE(screen->animationOriginPoint);
    auto gunners = screen->animationOriginPoint->GetComponentsInChildren<LoadingGunnerFrames>(true);
    // Three animations are on offer, but a single one may be placed under the origin point.
    ASSERT_EQ(gunners.size(), 1u);
    const size_t before = gunners[0]->CurrentFrame();
    Seconds(0.3f);
    EXPECT_NE(gunners[0]->CurrentFrame(), before) << "the gunner animates";
}

TEST_F(LoadingCanvasTest, StartUpShowsTheScreenCountsTheRunAndOpensTheMainMenuAboutTwoSecondsAfterLaunch) {
    SceneLoading::Install(*runtime_);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 2) {
            // The second run starts from a restarted runtime, which needs the scene builder
            // installed again. The run count has to come back from disk to reach 2.
            Restart();
            SceneLoading::Install(*runtime_);
        }
        runtime_->LoadScene("Loading");
        runtime_->FlushSceneLoad();
        Frames(1);
        ASSERT_NE(Screen(), nullptr);
        EXPECT_TRUE(Screen()->IsShown()) << "the loading art shows from the first frame";
        // With the frame above this makes 96 frames, 1.92 s, still before the change; the next 10
        // end at 2.12 s, after it.
        Seconds(1.9f);
        EXPECT_EQ(runtime_->activeSceneName(), "Loading");
        EXPECT_TRUE(Screen()->IsShown()) << "and through both waits";
        Seconds(0.2f);
        EXPECT_EQ(runtime_->activeSceneName(), "MainMenu");
        EXPECT_FALSE(Screen()->IsShown());
        ASSERT_NE(UserPreferences::instance(), nullptr);
        EXPECT_EQ(UserPreferences::instance()->playerData.gameRuns, run);
        // What is on disk, not only in memory.
        EXPECT_EQ(UserPreferences::instance()->LoadFromFile().gameRuns, run);
    }
}

}  // namespace
