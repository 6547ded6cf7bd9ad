// The end panels driven from the command line as a player would: levels won in separate runs of
// the game executable count as finished games in the profile; the win panel's next button brings
// the interstitial at its cadence (the third one with the no-ads offer); the lose panel's skip pays
// through a rewarded advert, and without one says so and changes nothing. Taps go to buttons by
// their object names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/Singleton.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Resources.h"
#include "platform/data/JsonRecord.h"
#include "profile/EncryptedFile.h"
#include "profile/StorageSettings.h"
#include "profile/UserPreferences.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/ProgramRun.h"

using namespace vk;
namespace fs = std::filesystem;

namespace {

// Shots that go straight up and wear out: level 1 is lost for want of ammunition.
constexpr const char* kLoseLevel1 =
    "3.5 down-world -3.57 3\n3.55 up-world -3.57 3\n4.0 down-world -3.57 3\n4.05 up-world -3.57 3\n"
    "4.5 down-world -3.57 3\n4.55 up-world -3.57 3\n5.0 down-world -3.57 3\n5.05 up-world -3.57 3\n";
// By then the end panel is in and its buttons have popped in.
constexpr double kPanelTapAt = 18.0;
// By then the next level is open and its information panel gone.
constexpr double kHudTapAt = 28.0;

struct GameRun {
    int status = -1;
    std::string output;  // standard output and error
    std::string log;
};

std::string RecordedWin(int level) {
    std::ifstream in(std::string(VK_TEST_DATA_DIR) + "/../levels/scripts/Level" + std::to_string(level) +
                     ".txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct EndPanelRuns : test::AudioFixture {
    fs::path work;

    void SetUp() override {
        AudioFixture::SetUp();
        work = fs::temp_directory_path() / ("vk-end-panel-runs-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override {
        DataFolder::SetPath(previousData_);
        StorageSettings::Reload();
        fs::remove_all(work);
        AudioFixture::TearDown();
    }

    // One run of the game on a level, with a script and extra options, saving into `data`.
    GameRun Play(const std::string& data, int level, const std::string& script, const std::string& options) {
        const fs::path scriptFile = work / ("script-" + std::to_string(runs_) + ".txt");
        const fs::path logFile = work / ("log-" + std::to_string(runs_++) + ".txt");
        std::ofstream(scriptFile) << script;
        const std::string command = std::string("'") + VK_VANTOR_EXE +
                                    "' --headless --mode standard --level " + std::to_string(level) +
                                    " --data-dir '" + data + "' --script '" + scriptFile.string() +
                                    "' --log '" + logFile.string() + "' " + options + " 2>&1";
        const test::ProgramRun program = test::RunProgram(command);
        GameRun run;
        run.status = program.status;
        run.output = program.out;
        std::ifstream in(logFile);
        std::ostringstream text;
        text << in.rdbuf();
        run.log = text.str();
        return run;
    }
    GameRun Win(const std::string& data, int level) {
        return Play(data, level, RecordedWin(level),
                    "--exit-on-end --seconds 60 --ads fill --ads-auto-close");
    }
    // Wins, presses next on the win panel, then restart on the next level's HUD (a restart counts
    // as a finished game; the interstitial count is saved when the advert is shown). The recorded
    // wins earn three stars, so with an advert ready the panel offers the prize wheel and its next
    // button is the thin one beside it.
    GameRun WinAndGoOn(const std::string& data, int level) {
        std::ostringstream taps;
        taps << kPanelTapAt << " tap ThinContinueButton\n" << kHudTapAt << " tap RestartButton\n";
        return Play(data, level, RecordedWin(level) + taps.str(), "--seconds 30 --ads fill --ads-auto-close");
    }

    PlayerData Profile(const std::string& data) {
        DataFolder::SetPath(data);
        StorageSettings::Reload();
        // A fresh runtime for each look, so the profile is read from the file alone.
        runtime_.reset();
        SingletonRegistry::ResetAll();
        MakeRuntime();
        return prefs_->LoadFromFile();
    }
    // The level's entry in the standard progress file, or null.
    OrderedJson LevelEntry(const std::string& data, int level) {
        DataFolder::SetPath(data);
        StorageSettings::Reload();
        const std::string text = EncryptedFile::ReadFile("pgrs_1.bin").value_or("");
        const OrderedJson json = OrderedJson::parse(text, nullptr, false);
        if (json.is_object() && json.contains("LevelsCompleted"))
            for (const auto& entry : json["LevelsCompleted"])
                if (entry.value("absoluteLevelId", 0) == level) return entry;
        return nullptr;
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    std::string previousData_ = DataFolder::Path();
    int runs_ = 0;
};

const char* const kInterstitialShown = "ad-event kind=interstitial event=shown";

}  // namespace

TEST_F(EndPanelRuns, FiveWonLevelsAreFiveGamesAndNextAfterTheFifthShowsOneInterstitial) {
    const std::string played = (work / "played").string();
    for (int level = 1; level <= 4; ++level) {
        const GameRun run = Win(played, level);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(Count(run.log, kInterstitialShown), 0) << "level " << level;
    }
    EXPECT_EQ(Profile(played).completedGamesNumber, 4);
    const std::string goingOn = (work / "going-on").string();
    fs::copy(played, goingOn, fs::copy_options::recursive);

    ASSERT_EQ(Win(played, 5).status, 0);
    EXPECT_EQ(Profile(played).completedGamesNumber, 5);
    EXPECT_EQ(Profile(played).displayedInterstitialAdsNumber, 0) << "no next pressed, no advert asked for";

    const GameRun fifth = WinAndGoOn(goingOn, 5);
    ASSERT_EQ(fifth.status, 0) << fifth.output;
    EXPECT_NE(fifth.output.find("level-result mode=Standard level=5 outcome=win"), std::string::npos);
    EXPECT_EQ(Count(fifth.log, kInterstitialShown), 1) << fifth.log;
    const PlayerData after = Profile(goingOn);
    EXPECT_EQ(after.displayedInterstitialAdsNumber, 1);
    EXPECT_EQ(after.completedGamesNumber, 6) << "five wins and the restart from inside level 6";
    EXPECT_EQ(after.displayedAdsDiscounts, 0) << "the offer comes with the third interstitial";

    // Cadence: the next interstitials come at 8 and 11 finished games; the third brings the offer.
    ASSERT_EQ(Win(goingOn, 6).status, 0);           // 7
    const GameRun second = WinAndGoOn(goingOn, 7);  // 8: interstitial, then 9 with the restart
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(Count(second.log, kInterstitialShown), 1);
    ASSERT_EQ(Win(goingOn, 8).status, 0);  // 10
    EXPECT_EQ(Profile(goingOn).displayedAdsDiscounts, 0);
    const GameRun third = WinAndGoOn(goingOn, 9);  // 11: the third interstitial
    ASSERT_EQ(third.status, 0) << third.output;
    EXPECT_EQ(Count(third.log, kInterstitialShown), 1);
    const PlayerData offered = Profile(goingOn);
    EXPECT_EQ(offered.displayedInterstitialAdsNumber, 3);
    EXPECT_EQ(offered.displayedAdsDiscounts, 1) << "the no-ads offer was shown";
}

TEST_F(EndPanelRuns, SkipPaysThroughARewardedAdvertAndWithoutOneSaysSoAndChangesNothing) {
    std::ostringstream skip;
    skip << kLoseLevel1 << kPanelTapAt << " tap SkipButton\n";
    const std::string filled = (work / "filled").string();
    const GameRun watched = Play(filled, 1, skip.str(), "--seconds 32 --ads fill --ads-auto-close");
    ASSERT_EQ(watched.status, 0) << watched.output;
    EXPECT_NE(watched.output.find("outcome=lose reason=NoAmmo"), std::string::npos);
    EXPECT_EQ(Count(watched.log, "ad-event kind=rewarded event=rewarded placement=skip_level"), 1)
        << watched.log;
    const OrderedJson next = LevelEntry(filled, 2);
    ASSERT_TRUE(next.is_object()) << "level 2 is in the progress file";
    EXPECT_FALSE(next.value("isLocked", true)) << "the skip unlocked it";

    // No advert to be had: the skip button is gone and a line says why; tapping it finds nothing.
    std::ostringstream noFill;
    noFill << kLoseLevel1 << kPanelTapAt << " tap NoAdvert\n" << kPanelTapAt + 1 << " tap SkipButton\n";
    const std::string empty = (work / "empty").string();
    const GameRun refused = Play(empty, 1, noFill.str(), "--seconds 32 --ads no-fill --ads-auto-close");
    EXPECT_EQ(refused.status, 4) << refused.output;
    EXPECT_NE(refused.output.find(":10: nothing named 'SkipButton' to tap"), std::string::npos)
        << refused.output;
    EXPECT_EQ(Count(refused.log, "ad-event kind=rewarded event=shown"), 0);
    const OrderedJson untouched = LevelEntry(empty, 2);
    EXPECT_TRUE(untouched.is_null() || untouched.value("isLocked", false)) << untouched.dump();
}
