/*
 * Checks how each mode's level progress is kept in an encrypted save file: created on first start,
 * changed by scores and unlocks, read back by the next run, and set aside when it is unreadable.
 * The fixture gives each test its own data folder, and Restart drops the runtime and singletons
 * while the files stay. GameProgress loads when instance() is next called, so a test that plants a
 * damaged file writes it and restarts before that call. Expected contents are built as JSON text
 * and compared exactly with the decrypted file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "levels/GameModeData.h"
#include "levels/GameProgress.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "profile/DES.h"
#include "profile/EncryptedFile.h"
#include "profile/SaveQuarantine.h"

using namespace vk;
namespace fs = std::filesystem;

namespace {

// Gives one saved level as the exact text the game writes; the comparison is by string, so field
// order and the lack of spaces matter.
std::string Entry(int id, int score, bool locked, bool adWatched = false) {
    return "{\"absoluteLevelId\":" + std::to_string(id) + ",\"levelScore\":" + std::to_string(score) +
           ",\"isLocked\":" + (locked ? "true" : "false") +
           ",\"isAdWatched\":" + (adWatched ? "true" : "false") + "}";
}
// Puts a comma before every entry but the first, so an empty list gives {"LevelsCompleted":[]}.
std::string File(const std::vector<std::string>& entries) {
    std::string text = "{\"LevelsCompleted\":[";
    for (size_t i = 0; i < entries.size(); ++i) text += (i ? "," : "") + entries[i];
    return text + "]}";
}

// A temporary data folder and a fresh runtime; Restart() is the next run of the game.
class ProgressFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name make the folder unique, so tests running side by side
        // do not share saves.
        folder_ = fs::temp_directory_path() /
                  ("vk-progress-" + std::to_string(::getpid()) + "-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        DataFolder::SetPath(folder_.string());
        Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
        // Subscribed before the first Restart, so that an unlock reported while the default files
        // are created would be recorded too. The first test relies on this when it expects none.
        unlocks_ = GameModeProgress::OnLockedLevelUnlocked.Add(
            [this](GameMode mode, int level) { unlocked.emplace_back(mode, level); });
        Restart();
    }
    void TearDown() override {
        // The runtime and singletons go first, while the data folder still points to the temporary
        // one, so nothing they do on the way out can touch the previous folder.
        runtime_.reset();
        SingletonRegistry::ResetAll();
        GameModeProgress::OnLockedLevelUnlocked.Remove(unlocks_);
        Device::ResetOverrides();
        DataFolder::SetPath(previousFolder_);
        Resources::SetRoots(previousRoots_);
        fs::remove_all(folder_);
    }
    // The old runtime is destroyed and the singletons reset before a new runtime is made, so
    // nothing held in memory reaches the next run. Only the files carry over.
    void Restart() {
        runtime_.reset();
        SingletonRegistry::ResetAll();
        runtime_ = std::make_unique<Runtime>();
    }
    // The fallback text can never equal expected JSON, so a file that is absent or cannot be
    // decrypted shows up as a plain mismatch.
    static std::string ClearText(const std::string& file) {
        return EncryptedFile::ReadFile(file).value_or("<unreadable>");
    }

    std::vector<std::pair<GameMode, int>> unlocked;
    fs::path folder_;

private:
    // These initialisers run when the fixture is constructed, before SetUp changes the data folder
    // and asset roots, so they hold the values TearDown puts back.
    std::string previousFolder_ = DataFolder::Path();
    std::vector<std::string> previousRoots_ = Resources::Roots();
    std::unique_ptr<Runtime> runtime_;
    int unlocks_ = 0;
};

using GameProgressTest = ProgressFixture;

}  // namespace

TEST_F(GameProgressTest, FirstStartCreatesBothFiles) {
    GameProgress* progress = GameProgress::instance();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(ClearText("pgrs_1.bin"), File({Entry(1, 0, false)}));
    EXPECT_EQ(ClearText("pgrs_2.bin"), File({Entry(1, 0, true)}));
    EXPECT_NE(DataFolder::ReadText("pgrs_1.bin").value_or(""), File({Entry(1, 0, false)}))
        << "the file is stored encrypted";
    EXPECT_TRUE(progress->GetProgress(GameMode::Standard)->IsUnlocked());
    EXPECT_FALSE(progress->GetProgress(GameMode::Rocket)->IsUnlocked());
    EXPECT_EQ(progress->GetProgress(GameMode::Rocket)->PROGRESS_FILE(), "pgrs_2.bin");
    EXPECT_TRUE(unlocked.empty()) << "creating the defaults reports no finished level";
}

TEST_F(GameProgressTest, KeepsTheBestScoreUnlocksTheNextLevelAndSurvivesARestart) {
    GameProgress* progress = GameProgress::instance();
    progress->SetProgress(GameMode::Standard, 1, 2);
    progress->SetProgress(GameMode::Standard, 2, 3);
    // Level 2 keeps its 3, and since level 3 is already open nothing is reported again.
    progress->SetProgress(GameMode::Standard, 2, 1);  // a worse replay
    // A score of 0 still opens level 4, but adds no stars.
    progress->SetProgress(GameMode::Standard, 3, 0);  // a skip
    EXPECT_EQ(unlocked, (std::vector<std::pair<GameMode, int>>{
                            {GameMode::Standard, 1}, {GameMode::Standard, 2}, {GameMode::Standard, 3}}))
        << "each unlock reported once, with the level before it";
    const std::string expected =
        File({Entry(1, 2, false), Entry(2, 3, false), Entry(3, 0, false), Entry(4, 0, false)});
    EXPECT_EQ(ClearText("pgrs_1.bin"), expected);

    Restart();
    progress = GameProgress::instance();
    GameModeProgress* standard = progress->GetProgress(GameMode::Standard);
    ASSERT_EQ(standard->levelsCompleted.size(), 4u);
    EXPECT_EQ(standard->GetLevelStatus(2).levelScore, 3);
    // The stars are 2 + 3 + 0, the best score of each finished level.
    EXPECT_EQ(standard->GetStarsInMode(), 5);
    EXPECT_EQ(standard->LastUnlockedLevel()->absoluteLevelId, 4);
    standard->SaveProgress();
    EXPECT_EQ(ClearText("pgrs_1.bin"), expected) << "a load and save changes nothing";
}

TEST_F(GameProgressTest, LookingUpANewLevelAppendsALockedEntryWithoutSaving) {
    GameModeProgress* rocket = GameProgress::instance()->GetProgress(GameMode::Rocket);
    // Both references are held while levels 8 to 99 add 92 more entries. Storage that moves its
    // elements as it grows would leave them dangling.
    LevelProgress& first = rocket->GetLevelStatus(1);
    LevelProgress& seven = rocket->GetLevelStatus(7);
    for (int id = 8; id < 100; ++id) rocket->GetLevelStatus(id);
    EXPECT_TRUE(seven.isLocked);
    EXPECT_EQ(seven.levelScore, 0);
    first.isAdWatched = true;  // references stay valid as entries are appended
    EXPECT_TRUE(rocket->levelsCompleted.front().isAdWatched);
    // The file still holds only the entry from the first start: neither the lookups nor the change
    // to isAdWatched was saved.
    EXPECT_EQ(ClearText("pgrs_2.bin"), File({Entry(1, 0, true)}));
    // Unlock opens the mode's first level and saves. That writes out everything gathered in memory
    // so far: level 1 with its advert mark, then the 93 locked levels 7 to 99.
    rocket->Unlock();
    EXPECT_TRUE(rocket->IsUnlocked());
    std::vector<std::string> expected{Entry(1, 0, false, true)};
    for (int id = 7; id < 100; ++id) expected.push_back(Entry(id, 0, true));
    EXPECT_EQ(ClearText("pgrs_2.bin"), File(expected)) << "every entry, in the order created";
}

TEST_F(GameProgressTest, LastUnlockedLevel) {
    struct Case {
        const char* name;
        std::vector<LevelProgress> entries;
        int expected;  // 0: nothing
    };
    // The results fit a pick that starts from the first entry, locked or not, and moves only to an
    // unlocked entry with a higher id. In the fourth case the locked level 2 comes first and the
    // open level 1 is not higher, so 2 stays.
    const Case cases[] = {
        {"only a locked first entry", {LevelProgress::WithLock(1, true)}, 1},
        {"highest unlocked wins",
         {LevelProgress::WithScore(1, 3), LevelProgress::WithScore(3, 1), LevelProgress::WithScore(2, 2)},
         3},
        {"locked entries are passed over",
         {LevelProgress::WithScore(1, 3), LevelProgress::WithScore(2, 1), LevelProgress::WithLock(3, true)},
         2},
        {"the first entry stays even when locked",
         {LevelProgress::WithLock(2, true), LevelProgress::WithScore(1, 3)},
         2},
        {"empty", {}, 0},
    };
    GameModeProgress* standard = GameProgress::instance()->GetProgress(GameMode::Standard);
    for (const auto& c : cases) {
        // Fills the list directly, so each case starts from exactly its own entries and nothing
        // remains of the one before.
        standard->levelsCompleted.assign(c.entries.begin(), c.entries.end());
        const LevelProgress* pick = standard->LastUnlockedLevel();
        EXPECT_EQ(pick ? pick->absoluteLevelId : 0, c.expected) << c.name;
    }
}

TEST_F(GameProgressTest, WorldsOpenByStarsOfBothModesOrByAnAdvert) {
    GameProgress* progress = GameProgress::instance();
    // Rocket levels 1 and 2 belong to world 1 and level 3 to world 2, and each of the two worlds
    // asks for 30 stars. The standard world asks for 500, which must not matter.
    GameModeData rocket(GameMode::Rocket, {{1, 1, 1, 1}, {2, 1, 2, 1}, {3, 2, 1, 1}},
                        {{1, "r1", Color::White(), 30}, {2, "r2", Color::White(), 30}});
    GameModeData standard(GameMode::Standard, {{1, 1, 1, 1}}, {{1, "s1", Color::White(), 500}});
    EXPECT_TRUE(progress->IsLevelUnlocked(standard.GetWorlds()[0], standard))
        << "standard worlds are always open";

    // Nine standard levels at 3 stars make 27, and the rocket level's 2 bring the total to 29, one
    // short of the 30 needed.
    for (int id = 1; id <= 9; ++id) progress->GetProgress(GameMode::Standard)->SetLevelScore(id, 3);
    progress->GetProgress(GameMode::Rocket)->SetLevelScore(1, 2);
    EXPECT_EQ(progress->AcquiredStarsCount(), 29);
    EXPECT_FALSE(progress->IsLevelUnlocked(*rocket.GetWorld(1), rocket));

    // Level 3 is the first level of rocket world 2, so the mark opens that world without enough
    // stars.
    progress->GetProgress(GameMode::Rocket)->GetLevelStatus(3).isAdWatched = true;
    EXPECT_TRUE(progress->IsLevelUnlocked(*rocket.GetWorld(2), rocket))
        << "advert watched on its first level";
    EXPECT_FALSE(progress->IsLevelUnlocked(*rocket.GetWorld(1), rocket)) << "the advert opened only world 2";

    // One more star makes exactly 30, which shows that reaching the limit is enough.
    progress->GetProgress(GameMode::Rocket)->SetLevelScore(2, 1);
    EXPECT_EQ(progress->AcquiredStarsCount(), 30);
    EXPECT_TRUE(progress->IsLevelUnlocked(*rocket.GetWorld(1), rocket));
}

TEST_F(GameProgressTest, AModeWithoutProgressIsLogged) {
    LogCapture log;
    GameProgress* progress = GameProgress::instance();
    EXPECT_EQ(progress->GetProgress(GameMode::Non), nullptr);
    // Setting progress for a mode that has none must do nothing but log, which is why the message
    // is expected twice, once per call.
    progress->SetProgress(GameMode::Non, 1, 3);
    EXPECT_EQ(log.Count("GAME MODE PROGRESS NO INITIALIZED: Non"), 2);
}

TEST_F(GameProgressTest, AnUnreadableFileIsMovedAsideAndDefaultsAreUsed) {
    // The name of the moved file is derived from the current time, so the clock is fixed to let
    // the test work out the same name.
    const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));
    Device::OverrideNow([when] { return when; });
    // Encrypts with the game's own key, so these files decrypt properly and are refused for their
    // contents.
    auto encrypt = [](const std::string& clear) {
        return *DES::EncryptToBase64(clear, EncryptedFile::KEY());
    };
    struct Case {
        const char* name;
        std::string stored;
    };
    const Case cases[] = {
        {"not the container", "this is not base64 at all!"},
        {"wrong padding", "AAAAAAAAAAA="},
        {"not JSON", encrypt("LevelsCompleted: 1")},
        {"no list", encrypt("{\"levels\":[]}")},
        {"wrong field types", encrypt("{\"LevelsCompleted\":[{\"absoluteLevelId\":\"one\"}]}")},
        // Values a game never writes are as untrustworthy as wrong types.
        {"score above 3", encrypt("{\"LevelsCompleted\":[{\"absoluteLevelId\":1,\"levelScore\":99}]}")},
        {"negative score", encrypt("{\"LevelsCompleted\":[{\"absoluteLevelId\":1,\"levelScore\":-5}]}")},
        {"negative level", encrypt("{\"LevelsCompleted\":[{\"absoluteLevelId\":-2,\"levelScore\":1}]}")},
        {"level twice", encrypt("{\"LevelsCompleted\":[{\"absoluteLevelId\":4},{\"absoluteLevelId\":4}]}")},
    };
    for (const auto& c : cases) {
        // The damaged file has to be in place before the restart, and the log capture opened
        // before instance(), because that call loads the file and reports the error.
        ASSERT_TRUE(DataFolder::WriteText("pgrs_1.bin", c.stored));
        Restart();
        LogCapture log;
        GameProgress* progress = GameProgress::instance();
        const std::string aside = SaveQuarantine::UnreadableName("pgrs_1.bin", when);
        // The moved file must keep the damaged bytes unchanged, while a fresh default file takes
        // its place.
        EXPECT_EQ(DataFolder::ReadText(aside).value_or("<missing>"), c.stored) << c.name;
        EXPECT_EQ(ClearText("pgrs_1.bin"), File({Entry(1, 0, false)})) << c.name;
        EXPECT_TRUE(progress->GetProgress(GameMode::Standard)->IsUnlocked()) << c.name;
        // Some error line has to mention the new file name, so that the log tells where the old
        // save went.
        bool named = false;
        for (const auto& line : log.Lines())
            named |= line.level == LogLevel::Error && line.text.find(aside) != std::string::npos;
        EXPECT_TRUE(named) << c.name;
        // With the clock fixed, each case uses the same aside name, so the copy is removed to
        // leave that name free for the next one.
        ASSERT_TRUE(DataFolder::Remove(aside));
    }
}

TEST_F(GameProgressTest, AnUnreadableFileThatCannotBeMovedIsNeverWrittenOver) {
    const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));
    Device::OverrideNow([when] { return when; });
    // A folder where the aside copy would go makes the rename fail.
    fs::create_directories(folder_ / SaveQuarantine::UnreadableName("pgrs_1.bin", when));
    ASSERT_TRUE(DataFolder::WriteText("pgrs_1.bin", "damaged"));
    Restart();
    LogCapture log;
    GameModeProgress* standard = GameProgress::instance()->GetProgress(GameMode::Standard);
    EXPECT_TRUE(standard->IsUnlocked()) << "play goes on from the defaults";
    // Progress still changes in memory, but saving reports false and the damaged file keeps its
    // contents, since it is the only copy left.
    standard->CompleteLvl(1, 3);
    EXPECT_FALSE(standard->SaveProgress());
    EXPECT_EQ(DataFolder::ReadText("pgrs_1.bin").value_or(""), "damaged");
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "[SAVE GAME] Not saving pgrs_1.bin: it is unreadable and could not be moved aside"));
}
