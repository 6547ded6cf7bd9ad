// The notice along the top of the screen: what it shows, how long, and that a save the disk
// refuses brings it up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "localization/StringIds.h"
#include "menus/GameNotice.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/SaveWriter.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/profile/ProfileTestSupport.h"

using namespace vk;

namespace {

class GameNoticeTest : public test::RuntimeFixture {
protected:
    GameNotice* Notice() { return runtime_->FindObjectOfType<GameNotice>(true); }
    std::string Shown() {
        Text* label = runtime_->FindObjectOfType<Text>(false);
        return label ? label->text : "(none)";
    }
};

TEST_F(GameNoticeTest, ShowsTheTranslatedTextForFourSecondsOverSceneChangesThenFadesAway) {
    GameNotice::Show(StringIds::Notice_LevelUnloadable);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_TRUE(Notice()->IsShown());
    EXPECT_EQ(Shown(), "THIS LEVEL COULD NOT BE LOADED");
    runtime_->LoadScene("Nothing");  // the menu it leads to comes after a scene change
    Frames(175);                     // 3.5 s
    EXPECT_TRUE(Notice()->IsShown());
    auto* group = runtime_->FindObjectOfType<CanvasGroup>(false);
    ASSERT_NE(group, nullptr);
    EXPECT_NEAR(group->alpha, 1.0f, 1e-4f);
    EXPECT_FALSE(group->blocksRaycasts) << "play goes on beneath it";
    Frames(15);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f) << "fading in its last half second";
    Frames(15);
    EXPECT_FALSE(Notice()->IsShown());
    EXPECT_EQ(runtime_->FindObjectOfType<Text>(false), nullptr);

    // A second notice starts its time again.
    GameNotice::Show(StringIds::Notice_SaveFailed);
    Frames(100);
    EXPECT_TRUE(Notice()->IsShown());
    EXPECT_EQ(Shown(), "PROGRESS COULD NOT BE SAVED");
}

// The save writer's worker fails (the data folder is a file): the reason is logged where the
// write failed, and the notice tells the player once, however many writes failed.
TEST_F(GameNoticeTest, ASaveTheDiskRefusesIsShownToThePlayer) {
    const std::string blocked = dir_ + "/not-a-folder";
    std::ofstream(blocked) << "x";
    DataFolder::SetPath(blocked);
    GameNotice::instance();
    LogCapture log;
    SaveWriter::Start();
    SaveWriter::Write("userPreferences.dat", "a");
    SaveWriter::Write("pgrs_1.bin", "b");
    SaveWriter::Stop();
    Frames(1);
    EXPECT_TRUE(Notice()->IsShown());
    EXPECT_EQ(Shown(), "PROGRESS COULD NOT BE SAVED");
    EXPECT_EQ(log.Count("Notice: PROGRESS COULD NOT BE SAVED"), 1);
    Frames(1);
    EXPECT_TRUE(SaveWriter::TakeFailures().empty()) << "taken by the notice";
    DataFolder::SetPath(dir_);
}

}  // namespace
