/*
 * Checks the player record and its helper types without going through UserPreferences: the JSON
 * text they turn into, how out-of-range input is read, and the arithmetic of dates and play time.
 * The record tests run on a fixture with a fixed clock, which is why exact tick values can be
 * expected. The time span tests need no fixture, since they use only the values they are given.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/data/JsonRecord.h"
#include "profile/LocalClock.h"
#include "profile/PlayerData.h"
#include "tests/profile/ProfileTestSupport.h"

using namespace vk;

class PlayerDataTest : public test::DataFolderFixture {};

// The whole text is compared, so adding, renaming or moving a field fails here until the expected
// text is changed with it.
TEST_F(PlayerDataTest, DefaultRecordHasEveryFieldInFileOrder) {
    PlayerData data;
    // 2025-03-14 09:26:53 in UTC as ticks of 100 ns since 0001-01-01 (the record's creation).
    EXPECT_EQ(
        ToJson(data),
        R"({"music":true,"sound":true,"displayedInterstitialAdsNumber":0,"watchedV4VCAdsNumber":0,)"
        R"("completedGamesNumber":0,"gameRestarts":0,"gameRuns":0,"levelsCompleted":0,"gameRated":false,)"
        R"("adsDisabled_IAP":false,"allLevelsUnlocked_IAP":false,"money":500,"gems":30,"playerName":"",)"
        R"("userId":"","saveDate":"","RODOAccepted":false,"showNewTagOnKillingSpreeGameMode":true,)"
        R"("showNewTagOnBombsGameMode":true,"displayedAdsDiscounts":0,)"
        R"("totalPlayTime":{"_hours":0,"_minutes":0,"_seconds":0},"achievements":[],)"
        R"("lootBoxesInInventory":{"lootBoxes":[]},"lootBoxesOpenCounter":{"openingCounters":[]},)"
        R"("unlockedSkinsNames":[],"equippedSkins":[],)"
        R"("dailyBonusSaveData":{"firstLoginDateTicks":638775412130000000,"lastLoginDateTicks":0,"daysCollected":0},)"
        R"("visitedBonusLevels":[]})");
}

// Visits are grouped by mode in the order the modes first appear. The second visit to level 4
// joins the existing Standard entry, giving 4,4, instead of opening a third entry or being
// dropped.
TEST_F(PlayerDataTest, AddVisitedBonusLevelKeepsDuplicatesAndAppendsNewModes) {
    PlayerData data;
    data.AddVisitedBonusLevel(GameMode::Standard, 4);
    data.AddVisitedBonusLevel(GameMode::Rocket, 1);
    data.AddVisitedBonusLevel(GameMode::Standard, 4);
    ASSERT_EQ(data.visitedBonusLevels.size(), 2u);
    EXPECT_EQ(data.visitedBonusLevels[0].gameMode, GameMode::Standard);
    EXPECT_EQ(data.visitedBonusLevels[0].levelIds, (std::vector<int>{4, 4}));
    EXPECT_EQ(data.visitedBonusLevels[1].gameMode, GameMode::Rocket);
    EXPECT_TRUE(ToJson(data).ends_with(
        R"("visitedBonusLevels":[{"gameMode":1,"levelIds":[4,4]},{"gameMode":2,"levelIds":[1]}]})"));
}

TEST_F(PlayerDataTest, UnsignedCountersKeepTheirFullRangeAndRejectNegatives) {
    PlayerData data;
    // 4294967295 is the largest unsigned 32-bit value and would not fit a signed int. The -5
    // becomes 0 instead of wrapping to a huge count, and the read as a whole still succeeds.
    ASSERT_TRUE(
        FromJson(R"({"lootBoxesOpenCounter":{"openingCounters":[{"lootBoxType":3,"openCount":4294967295},)"
                 R"({"lootBoxType":1,"openCount":-5}]}})",
                 data));
    ASSERT_EQ(data.lootBoxesOpenCounter.openingCounters.size(), 2u);
    EXPECT_EQ(data.lootBoxesOpenCounter.openingCounters[0].lootBoxType, LootBoxType::LEGENDARY);
    EXPECT_EQ(data.lootBoxesOpenCounter.openingCounters[0].openCount, 4294967295u);
    EXPECT_EQ(data.lootBoxesOpenCounter.openingCounters[1].openCount, 0u);
}

TEST_F(PlayerDataTest, DailyBonusDatesAreRebuiltFromTicks) {
    PlayerData data;
    // A tick is 100 ns, so one hour adds 36000000000 to the creation value.
    data.dailyBonusSaveData.lastLoginDateTicks = 638775448130000000;  // one hour after creation
    data.dailyBonusSaveData.CreateDatesFromTicks();
    EXPECT_EQ(LocalClock::DefaultText(data.dailyBonusSaveData.firstLoginDate), "03/14/2025 09:26:53");
    EXPECT_EQ(LocalClock::DefaultText(data.dailyBonusSaveData.lastLoginDate), "03/14/2025 10:26:53");
    // A hand-edited count far out of range does not overflow.
    data.dailyBonusSaveData.lastLoginDateTicks = std::numeric_limits<long long>::max();
    // Dates do not follow the ticks by themselves; they have to be rebuilt after each change. The
    // result stops at the last second of the year 9999.
    data.dailyBonusSaveData.CreateDatesFromTicks();
    EXPECT_EQ(LocalClock::DefaultText(data.dailyBonusSaveData.lastLoginDate), "12/31/9999 23:59:59");
}

TEST_F(PlayerDataTest, LocalClockFollowsTheTimeZone) {
    EXPECT_EQ(LocalClock::ToTicks(LocalClock::Now()), 638775412130000000);
    // POSIX zone texts count west as positive, so CET-1 is one hour ahead of UTC and 09:26:53
    // becomes 10:26:53.
    SetTimeZone("CET-1");
    EXPECT_EQ(LocalClock::ToTicks(LocalClock::Now()), 638775448130000000);
    EXPECT_EQ(LocalClock::DefaultText(LocalClock::Now()), "03/14/2025 10:26:53");
    EXPECT_EQ(LocalClock::UtcStamp(Device::Now()), "20250314T092653Z");  // UTC whatever the zone
    EXPECT_EQ(LocalClock::ToTicks(LocalClock::FromTicks(0)), 0);
}

TEST_F(PlayerDataTest, LocalTimeTextsGoBackToTheSameWallClockInAnyZone) {
    for (const char* zone : {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0"}) {
        SCOPED_TRACE(zone);
        SetTimeZone(zone);
        // The dates cover winter, summer and a day on which Central European clocks change. Noon
        // on that day lies after the jump, so it names exactly one moment. In the Eastern zone,
        // 23:59:30 in July is 03:59:30 UTC on the next day, so the date has to come back correctly
        // too.
        for (const char* text : {"2027-01-03T10:00", "2027-07-15T23:59:30", "2026-03-29T12:00"}) {
            const auto local = LocalClock::ParseIso(text);
            ASSERT_TRUE(local) << text;
            EXPECT_EQ(LocalClock::ToLocal(LocalClock::ToSystem(*local)), *local) << text;
        }
    }
    EXPECT_EQ(LocalClock::DefaultText(*LocalClock::ParseIso("2027-01-03T10:00")), "01/03/2027 10:00:00");
    // The format is strict: two-digit fields, a T between date and time, and no zone suffix. 2027
    // is not a leap year, so 29 February fails, and "+027" must not pass as a year merely because
    // a number parser may accept a sign.
    for (const char* bad :
         {"", "2027-01-03", "2027-1-03T10:00", "2027-01-03 10:00", "2027-13-01T10:00", "2027-02-29T10:00",
          "2027-01-03T24:00", "2027-01-03T10:60", "+027-01-03T10:00", "2027-01-03T10:00:00Z"})
        EXPECT_FALSE(LocalClock::ParseIso(bad)) << bad;
}

TEST(SerializableTimeSpan, AddsCarryIntoMinutesAndHours) {
    // In the first case 50 + 75 is 125 seconds, so 5 stay and 2 minutes carry; 59 + 2 is 61
    // minutes, so 1 stays and an hour carries. In the last, 30 - 45 borrows a minute and then an
    // hour: -1:59:45 is -3600 + 3585, or -15 seconds. Hours are not folded into days.
    const struct {
        SerializableTimeSpan start;
        int addSeconds, addMinutes, addHours;
        const char* expected;
    } cases[] = {
        {SerializableTimeSpan(0, 59, 50), 75, 0, 0, "1:1:5"},
        {SerializableTimeSpan(), 10, 0, 0, "0:0:10"},
        {SerializableTimeSpan(1, 5, 9), 0, 125, 0, "3:10:9"},
        {SerializableTimeSpan(23, 0, 0), 0, 0, 2, "25:0:0"},
        {SerializableTimeSpan(0, 0, 30), -45, 0, 0, "-1:59:45"},
    };
    // Copied because the table is const and the add operations change the span in place.
    for (auto c : cases) {
        c.start.AddSeconds(c.addSeconds).AddMinutes(c.addMinutes).AddHours(c.addHours);
        EXPECT_EQ(c.start.ToString(), c.expected);
    }
}

TEST(SerializableTimeSpan, ConstructorsNormaliseLikeTheAddOperations) {
    EXPECT_EQ(SerializableTimeSpan(3725).ToString(), "1:2:5");
    // The two-argument form takes minutes and seconds: 61 seconds leave 1 and carry a minute, and
    // the resulting 62 minutes leave 2 and carry an hour.
    EXPECT_EQ(SerializableTimeSpan(61, 61).ToString(), "1:2:1");
    EXPECT_EQ(SerializableTimeSpan(1, 60, 60).ToString(), "2:1:0");
    EXPECT_EQ(SerializableTimeSpan(1, 2, 3).ToTimeSpan(), std::chrono::seconds(3723));
}

TEST(SerializableTimeSpan, EqualityIsFieldwiseOrderingByLength) {
    SerializableTimeSpan normal(0, 1, 15);
    SerializableTimeSpan raw;  // as a hand-edited file may hold it
    // The setter stores 75 without carrying, unlike the constructors. Both spans last 75 seconds
    // but differ in their fields, so they are unequal although neither is less than the other;
    // code must not take "neither is less" to mean equal.
    raw.SetSeconds(75);
    EXPECT_NE(normal, raw);
    EXPECT_FALSE(normal < raw);
    EXPECT_FALSE(raw < normal);
    EXPECT_TRUE(normal <= raw && normal >= raw);
    EXPECT_LT(SerializableTimeSpan(0, 59, 59), SerializableTimeSpan(1, 0, 0));
    EXPECT_GT(SerializableTimeSpan(2, 0, 0), SerializableTimeSpan(1, 59, 59));
}
