// The daily bonus rules that decide what a visit pays: which calendar day a visit is, which
// fifteen days the panel shows, the skin names of the table, and the shipped table itself.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "profile/DailyBonusSaveData.h"
#include "rewards/DailyBonusController.h"
#include "rewards/DailyBonusRewardsList.h"
#include "skins/SkinsList.h"
#include "tests/support/TempFolder.h"

using namespace vk;
using namespace std::chrono;

namespace {

// Feeds fixed dates and small made-up tables to the daily bonus rules, then checks the shipped
// table against the shipped skins. Times are passed in as ISO text, so no result depends on the
// machine's clock; At dereferences the parse result and so needs valid text. Save and Table build
// the inputs for the rule tests, while the last two tests load real files and for that swap the
// global resource roots.
LocalClock::LocalTime At(const char* text) {
    return *LocalClock::ParseIso(text);
}

// A null `last` becomes tick 0, the mark of a record that never saw a check. CreateDatesFromTicks
// comes last because both tick fields must be set before the dates are made from them.
DailyBonusSaveData Save(const char* first, const char* last) {
    DailyBonusSaveData save;
    save.firstLoginDateTicks = LocalClock::ToTicks(At(first));
    save.lastLoginDateTicks = last ? LocalClock::ToTicks(At(last)) : 0;
    save.CreateDatesFromTicks();
    return save;
}

DailyBonusRewardsList Table(int days) {
    DailyBonusRewardsList list;
    // Each value gives away its row: index 5 pays 60. A window can therefore be identified by its
    // first value alone.
    for (int i = 0; i < days; ++i) list.rewardsList.push_back({DailyBonusRewardType::Money, 10 * (i + 1)});
    return list;
}

}  // namespace

TEST(DailyBonusRules, AVisitIsJudgedByCalendarDatesNotByHours) {
    struct Case {
        const char* first;
        const char* last;
        const char* now;
        DailyVisit expected;
    };
    const Case cases[] = {
        // The profile was made today: nothing, however many restarts.
        {"2027-01-02T08:00", "2027-01-02T08:00", "2027-01-02T23:59", DailyVisit::Nothing},
        // Just after midnight counts as the next day; late the same evening does not.
        {"2027-01-01T09:00", "2027-01-02T23:59", "2027-01-03T00:01", DailyVisit::NextDay},
        {"2027-01-01T09:00", "2027-01-02T00:01", "2027-01-02T23:59", DailyVisit::Nothing},
        {"2027-01-01T09:00", "2027-01-02T10:00", "2027-01-04T10:00", DailyVisit::DaysMissed},
        // A clock set back, even before the profile was made, shows nothing.
        {"2027-01-01T09:00", "2027-01-10T10:00", "2027-01-05T10:00", DailyVisit::Nothing},
        {"2027-01-05T09:00", "2027-01-05T10:00", "2027-01-01T10:00", DailyVisit::Nothing},
        // Across the year's end and a leap day.
        {"2027-12-01T09:00", "2027-12-31T22:00", "2028-01-01T07:00", DailyVisit::NextDay},
        {"2028-02-01T09:00", "2028-02-28T22:00", "2028-02-29T07:00", DailyVisit::NextDay},
        // A record that never saw a check (last visit at tick 0) is far behind.
        {"2027-01-01T09:00", nullptr, "2027-01-02T10:00", DailyVisit::DaysMissed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + (c.last ? c.last : "none") + " / " + c.now);
        EXPECT_EQ(DailyBonusController::CheckVisit(Save(c.first, c.last), At(c.now)), c.expected);
    }
}

TEST(DailyBonusRules, TheCounterRunsThroughNinetyDaysAndStartsAgain) {
    DailyBonusSaveData save;
    // The counter holds 0 to 89. 88 still goes up to 89, 89 wraps to 0, and values outside the
    // range, such as 150 or -3, also restart at 0 instead of being counted on.
    const std::pair<int, int> steps[] = {{0, 1}, {12, 13}, {88, 89}, {89, 0}, {150, 0}, {-3, 0}};
    for (auto [from, to] : steps) {
        save.daysCollected = from;
        save.IncrementDaysCollected();
        EXPECT_EQ(save.daysCollected, to) << from;
    }
}

TEST(DailyBonusRules, TheWindowStartsAtTheRowOfTodayAndStaysInsideTheTable) {
    // The start is rounded down to a multiple of 5 and then held at table size minus 15. Day 12
    // gives 10; day 80 would give 80, but 90 - 15 = 75 is the last start with a full window. With
    // 20 rows, day 12 is held at 5 in the same way.
    const DailyBonusRewardsList table = Table(90);
    const std::pair<int, int> cases[] = {{0, 0},   {4, 0},   {5, 5},   {12, 10},
                                         {74, 70}, {75, 75}, {80, 75}, {89, 75}};
    for (auto [days, begin] : cases) {
        EXPECT_EQ(table.WindowBegin(days), begin) << days;
        const auto window = table.Window(days);
        ASSERT_EQ(window.size(), 15u) << days;
        EXPECT_EQ(window.front().value, 10 * (begin + 1)) << days;
    }
    // A shorter table still shows whole windows.
    EXPECT_EQ(Table(20).WindowBegin(12), 5);
    // An index one past the end wraps round to the first row, which pays 10.
    EXPECT_EQ(Table(90).At(90).value, 10);
}

TEST(DailyBonusRules, SkinRewardsNameTheSkinOfTheirNumberAndPart) {
    // The number is padded to three digits. GetGunName and GetSkinName each answer for their own
    // type, while SkinName picks the part by type and is empty for money.
    EXPECT_EQ((DailyBonusRewardData{DailyBonusRewardType::Gun, 7}).GetGunName(), "skin_007_gun");
    EXPECT_EQ((DailyBonusRewardData{DailyBonusRewardType::Gun, 7}).GetSkinName(), "");
    EXPECT_EQ((DailyBonusRewardData{DailyBonusRewardType::Skin, 12}).GetSkinName(), "skin_012_body");
    EXPECT_EQ((DailyBonusRewardData{DailyBonusRewardType::Skin, 123}).SkinName(), "skin_123_body");
    EXPECT_EQ((DailyBonusRewardData{DailyBonusRewardType::Money, 50}).SkinName(), "");
}

TEST(DailyBonusRules, TheShippedTableHasNinetyPayableDaysWhoseSkinsAllExist) {
    const std::vector<std::string> previous = Resources::Roots();
    Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
    const DailyBonusRewardsList table = DailyBonusRewardsList::Load();
    const auto catalogue = SkinsList::Load();
    // The roots are global to the process. They are put back right after both loads, ahead of the
    // ASSERT lines, which leave the test at once when they fail.
    Resources::SetRoots(previous);
    ASSERT_EQ(table.rewardsList.size(), static_cast<size_t>(DailyBonusSaveData::kCycleDays));
    ASSERT_TRUE(catalogue);
    std::set<std::string> names, defaults;
    for (const SkinData& skin : catalogue->skins) {
        names.insert(skin.name);
        if (skin.isDefault) defaults.insert(skin.name);
    }
    int skins = 0;
    for (size_t day = 0; day < table.rewardsList.size(); ++day) {
        const DailyBonusRewardData& reward = table.rewardsList[day];
        // Money rows have an empty SkinName, which the catalogue lookup below would report as an
        // unknown skin.
        if (!reward.IsSkinOrGun()) continue;
        ++skins;
        // Rows count from 0 but days from 1, hence the + 1 in the messages.
        EXPECT_TRUE(names.count(reward.SkinName())) << "day " << day + 1 << ": " << reward.SkinName();
        EXPECT_FALSE(defaults.count(reward.SkinName())) << "day " << day + 1 << " gives a skin everyone owns";
    }
    EXPECT_GE(skins, 6) << "milestone days give skins";
    EXPECT_EQ(table.rewardsList[0].type, DailyBonusRewardType::Money) << "the first day pays coins";
}

TEST(DailyBonusRules, ATableThatCannotBePaidIsRefusedWithItsDayNamed) {
    struct Case {
        const char* text;
        const char* message;
    };
    std::string fifteen;
    // Fifteen good rows satisfy the minimum length, so loading gets as far as the bad sixteenth
    // row and names it as day 16. Without them the complaint would be about the length.
    for (int i = 0; i < 15; ++i) fifteen += std::string(i ? "," : "") + R"({"type": 0, "value": 50})";
    const std::string zeroCoins = R"({"rewardsList": [)" + fifteen + R"(,{"type": 0, "value": 0}]})";
    const std::string badType = R"({"rewardsList": [)" + fifteen + R"(,{"type": 7, "value": 3}]})";
    // The cases keep only pointers into zeroCoins and badType, so both strings must stay alive and
    // unchanged until the loop has ended.
    const Case cases[] = {
        {R"({"rewardsList": [{"type": 0, "value": 50}]})", "holds 1 days, fewer than the panel shows"},
        {zeroCoins.c_str(), "day 16 is no reward that can be paid"},
        {badType.c_str(), "day 16 is no reward that can be paid"},
        {"[1, 2]", "not a JSON object"},
    };
    test::TempFolder folder("vk-daily-table");
    const std::vector<std::string> previous = Resources::Roots();
    Resources::SetRoots({folder.path().string()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // Load reads it. Opening it again in the next round replaces the earlier text.
        std::ofstream(folder.path() / "TestDaily.json") << c.text;
        LogCapture log;
        // One bad row makes the whole table come back empty; the fifteen good rows are not kept.
        EXPECT_TRUE(DailyBonusRewardsList::Load("TestDaily").Empty());
        // The count is asserted before Lines()[0] is read, since indexing an empty list would be
        // undefined.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(c.message), std::string::npos) << log.Lines()[0].text;
    }
    Resources::SetRoots(previous);
}
