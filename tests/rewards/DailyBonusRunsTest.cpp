// The daily bonus played in the real game, headless, on one data folder with the clock set by
// --now: a streak pays the table's days in order, a second visit on one day pays nothing, a
// missed day brings the missed-days offer, and turning the clock back pays no day twice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/core/Resources.h"
#include "profile/SaveTool.h"
#include "profile/StorageSettings.h"
#include "rewards/DailyBonusRewardsList.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

using namespace vk;

namespace {

class DailyBonusRunsTest : public ::testing::Test {
protected:
    // Runs the game from the loading scene into the menu at that local time; `script` taps.
    test::ProgramRun Visit(const std::string& now, const std::string& script = "") {
        std::string command = std::string("'") + VK_VANTOR_EXE + "' --headless --seconds 9 --now " + now +
                              " --ads no-fill --data-dir '" + folder_.path().string() + "'";
        if (!script.empty()) {
            const std::filesystem::path file = folder_.path() / "script.txt";
            std::ofstream(file) << script;
            command += " --script '" + file.string() + "'";
        }
        return test::RunProgram(command + " 2>&1");
    }
    nlohmann::json Profile() {
        std::istringstream in;
        std::ostringstream out, err;
        const std::string file = (folder_.path() / "userPreferences.dat").string();
        const std::vector<std::string> previous = Resources::Roots();
        Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
        StorageSettings::Reload();  // the keys are the game's own
        const int status = SaveTool::Run({"decrypt", file}, in, out, err);
        Resources::SetRoots(previous);
        StorageSettings::Reload();
        EXPECT_EQ(status, 0) << err.str();
        const nlohmann::json profile = nlohmann::json::parse(out.str(), nullptr, false);
        return profile.is_object() ? profile : nlohmann::json::object();
    }
    int Money() { return Profile().value("money", -1); }
    int Days() { return Profile()["dailyBonusSaveData"].value("daysCollected", -1); }

    static int TableCoins(int day) {
        const std::vector<std::string> previous = Resources::Roots();
        Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
        const DailyBonusRewardsList table = DailyBonusRewardsList::Load();
        Resources::SetRoots(previous);
        return table.rewardsList.at(static_cast<size_t>(day)).value;
    }

    static constexpr const char* kClaim = "5 tap ClaimRewardButton\n";
    test::TempFolder folder_{"vk-daily-runs"};
};

}  // namespace

TEST_F(DailyBonusRunsTest, ThreeDaysInARowPayTheFirstThreeDaysOfTheTableAndADayTwiceOnlyOnce) {
    ASSERT_EQ(Visit("2027-01-02T10:00").status, 0);
    const int start = Money();
    EXPECT_EQ(Days(), 0) << "the day the profile is made pays nothing";

    int expected = start;
    const char* days[] = {"2027-01-03T09:30", "2027-01-04T21:10", "2027-01-05T00:05"};
    for (int day = 0; day < 3; ++day) {
        SCOPED_TRACE(days[day]);
        const test::ProgramRun run = Visit(days[day], kClaim);
        EXPECT_EQ(run.status, 0) << run.out;
        expected += TableCoins(day);
        EXPECT_EQ(Money(), expected);
        EXPECT_EQ(Days(), day + 1);
        if (day == 1) {
            // Day 2 once more, later that day: no panel, nothing to tap, nothing paid.
            const test::ProgramRun again = Visit("2027-01-04T23:00", kClaim);
            EXPECT_EQ(again.status, 4) << again.out;
            EXPECT_NE(again.out.find("nothing named 'ClaimRewardButton'"), std::string::npos) << again.out;
            EXPECT_EQ(Money(), expected);
            EXPECT_EQ(Days(), 2);
        }
    }
}

TEST_F(DailyBonusRunsTest, AMissedDayBringsTheOfferForTheNextDayAfterTodaysReward) {
    ASSERT_EQ(Visit("2027-01-02T10:00").status, 0);
    ASSERT_EQ(Visit("2027-01-03T10:00", kClaim).status, 0);
    const int before = Money();
    // Two days later: today's reward (day 2), then the offer of day 3, let go here.
    const test::ProgramRun run = Visit("2027-01-05T10:00", std::string(kClaim) + "7 tap NoThanksButton\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Money(), before + TableCoins(1));
    EXPECT_EQ(Days(), 2) << "the offer let go leaves the next day for tomorrow";
}

TEST_F(DailyBonusRunsTest, AClockTurnedBackPaysNoDayTwice) {
    ASSERT_EQ(Visit("2027-01-02T10:00").status, 0);
    ASSERT_EQ(Visit("2027-01-03T10:00", kClaim).status, 0);
    ASSERT_EQ(Visit("2027-01-04T10:00", kClaim).status, 0);
    const int paid = Money();
    // Back to the eve of a paid day, then that day again: neither shows a panel.
    EXPECT_EQ(Visit("2027-01-02T12:00", kClaim).status, 4);
    EXPECT_EQ(Visit("2027-01-03T12:00", kClaim).status, 4);
    EXPECT_EQ(Money(), paid);
    EXPECT_EQ(Days(), 2);
    // The day after the last paid one pays as usual.
    EXPECT_EQ(Visit("2027-01-05T12:00", kClaim).status, 0);
    EXPECT_EQ(Money(), paid + TableCoins(2));
}
