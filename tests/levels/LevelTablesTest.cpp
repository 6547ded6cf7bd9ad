/*
 * Checks how INI tables become the level and world catalogues, and what those catalogues answer.
 * The parser tests feed hand-written text, the lookup test builds a small catalogue in memory, and
 * the manager tests load real files through the resource roots. Both parsers read numbered
 * sections from 1 upwards and stop at the first one they cannot use, so much of the data here is
 * broken on purpose at one spot. The manager is a singleton that keeps what it loaded, so its
 * roots must be chosen before it is first asked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "levels/GameModeData.h"
#include "levels/GameModeDataManager.h"
#include "levels/LevelDataParser.h"
#include "levels/WorldDataParser.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"

using namespace vk;

namespace {
// Builds one level section. The gold text is placed straight after the key name, so callers pass
// the sign too, as in "=1".
std::string LevelSection(int n, int world, int level, const std::string& gold) {
    return "[Level_" + std::to_string(n) + "]\nworldId=" + std::to_string(world) +
           "\nlevelId=" + std::to_string(level) + "\ngoldBullets" + gold + "\n";
}
std::vector<LevelData> ParseLevels(const std::string& text) {
    return LevelDataParser::ParseLevelData(IniTable::Parse(text));
}

// A fresh runtime and singletons over the given resource roots; everything restored afterwards.
class CatalogueFixture : public ::testing::Test {
protected:
    // Also works when a test fails before Start, since resetting an empty runtime pointer does
    // nothing.
    void TearDown() override {
        runtime_.reset();
        SingletonRegistry::ResetAll();
        Resources::SetRoots(previousRoots_);
    }
    // The roots are set first and the singletons dropped next, so a manager created afterwards
    // loads from these roots and not from those of an earlier test.
    void Start(std::vector<std::string> roots) {
        Resources::SetRoots(std::move(roots));
        SingletonRegistry::ResetAll();
        runtime_ = std::make_unique<Runtime>();
    }

private:
    std::vector<std::string> previousRoots_ = Resources::Roots();
    std::unique_ptr<Runtime> runtime_;
};
}  // namespace

TEST(LevelDataParser, AGapEndsTheCatalogue) {
    std::string text;
    // Level_4 is missing, so Level_5 is never reached although its section is complete.
    for (int n : {1, 2, 3, 5}) text += LevelSection(n, 1, n, "=1");
    auto levels = ParseLevels(text);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels.back().absoluteLevelId, 3);
    EXPECT_TRUE(ParseLevels("[Level_2]\nworldId=1\nlevelId=1\ngoldBullets=1").empty()) << "no Level_1";
}

TEST(LevelDataParser, AnIncompleteSectionStopsWithItsLogLine) {
    LogCapture log;
    // Level_2 lacks goldBullets. Level_3 is complete but comes after the stop, so one level
    // remains.
    auto levels = ParseLevels(LevelSection(1, 1, 1, "=0") + "[Level_2]\nworldId=1\nlevelId=2\n" +
                              LevelSection(3, 1, 3, "=0"));
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Section: Level_2 has corrupted keys, STOPPING"));
}

TEST(LevelDataParser, ReadsValuesAndFallsBackPerKey) {
    // A key that is present but unreadable is handled differently from a missing one: the level is
    // kept with a default for that key.
    auto levels = ParseLevels(
        "[Level_1]\nworldId = 2\nlevelId=1,0e0\ngoldBullets = 2\n"
        "[Level_2]\nworldId=x\nlevelId=\ngoldBullets=lots\n");
    ASSERT_EQ(levels.size(), 2u);
    // The fields are absolute id, world, level within the world and gold bullets. The level id 10
    // comes from "1,0e0", which is 10 times 1.
    EXPECT_EQ(levels[0], (LevelData{1, 2, 10, 2}));
    // Two gold bullets give five in total, so three are counted on top of them.
    EXPECT_EQ(levels[0].AllBullets(), 5);
    EXPECT_FALSE(levels[0].IsFirstLevel());
    EXPECT_EQ(levels[1], (LevelData{2, -1, -1, 0})) << "unreadable values take the defaults, the level stays";
}

TEST(WorldDataParser, ParsesColoursInEveryForm) {
    struct Case {
        const char* digits;
        std::optional<Color> expected;
    };
    // Turns a byte into the 0 to 1 range by the same division the expected colours rely on,
    // because they are compared exactly.
    auto b = [](int v) { return static_cast<float>(v) / 255.0f; };
    // Short forms double each digit, so "F80" means FF8800, and a fourth digit or pair is the
    // alpha, which is 1 when left out. The leading "#" is not part of the accepted text, and
    // lengths other than 3, 4, 6 and 8 are refused.
    const Case cases[] = {
        {"FFB400", Color{1, b(180), 0, 1}},
        {"ffb400", Color{1, b(180), 0, 1}},
        {"F80", Color{1, b(0x88), 0, 1}},
        {"F808", Color{1, b(0x88), 0, b(0x88)}},
        {"10203040", Color{b(0x10), b(0x20), b(0x30), b(0x40)}},
        {"000000", Color{0, 0, 0, 1}},
        {"", std::nullopt},
        {"FF", std::nullopt},
        {"FFFFF", std::nullopt},
        {"GGGGGG", std::nullopt},
        {"#FFB400", std::nullopt},
        {"FFB400FF00", std::nullopt},
        {"red", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WorldDataParser::ParseHexColor(c.digits), c.expected) << c.digits;
}

TEST(WorldDataParser, ReadsWorldsAndStopsAtTheFirstIncompleteOne) {
    LogCapture log;
    // Each section tests one rule: World_1 has no starsToUnlock, World_2 has a colour that cannot
    // be read, World_3 has no colour at all, and World_4 is complete but lies behind the stop.
    auto worlds = WorldDataParser::ParseWorldData(
        IniTable::Parse("[World_1]\nworldName=world_1_name\nworldColor=FFB400\n"
                        "[World_2]\nworldName=world_2_name\nworldColor=nope\nstarsToUnlock=25\n"
                        "[World_3]\nworldName=world_3_name\n"
                        "[World_4]\nworldName=world_4_name\nworldColor=FFF\n"));
    // A bad colour costs a warning and the world stays, while a missing colour key ends the list,
    // so worlds 1 and 2 remain.
    ASSERT_EQ(worlds.size(), 2u);
    EXPECT_EQ(worlds[0].worldId, 1);
    EXPECT_EQ(worlds[0].worldName, "world_1_name");
    EXPECT_EQ(worlds[0].starsToUnlock, 0) << "absent starsToUnlock";
    EXPECT_EQ(worlds[1].starsToUnlock, 25);
    EXPECT_EQ(worlds[1].worldLabelInLevelPickerColor, Color::White()) << "an invalid colour is opaque white";
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Section: World_2 worldColor 'nope' is not a colour, using white"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Section: World_3has corrupted keys, STOPPING"));
}

TEST(GameModeData, LooksUpLevelsAndWorlds) {
    // The worlds are listed as 1, 3, 2 so that a lookup by position, or taking the last entry as
    // the last world, would give a wrong answer.
    GameModeData data(
        GameMode::Standard, {{1, 1, 1, 1}, {2, 1, 2, 1}, {3, 2, 1, 2}, {4, 2, 2, 2}, {5, 3, 1, 3}},
        {{1, "w1", Color::White(), 0}, {3, "w3", Color::White(), 40}, {2, "w2", Color::White(), 20}});
    EXPECT_EQ(data.OverallLevels(), 5);
    // Three stars for each of the five levels.
    EXPECT_EQ(data.TotalStarsCountInMode(), 15);
    ASSERT_NE(data.GetLevel(4), nullptr);
    EXPECT_EQ(data.GetLevel(4)->worldId, 2);
    // An id past the end gives null, so callers must check before using the level.
    EXPECT_EQ(data.GetLevel(6), nullptr);
    EXPECT_EQ(data.GetWorld(2), data.GetWorldData(2));
    EXPECT_EQ(data.GetWorld(2)->worldName, "w2");
    EXPECT_EQ(data.GetWorld(9), nullptr);
    EXPECT_EQ(data.GetLastWorld()->worldId, 3) << "highest id, not the last listed";
    auto world2 = data.GetWorldLevels(2);
    ASSERT_EQ(world2.size(), 2u);
    EXPECT_EQ(world2[0].absoluteLevelId, 3);
    EXPECT_TRUE(data.GetWorldLevels(7).empty());

    // A level is the last of its world when the next one belongs to another world or does not
    // exist: 2 and 4 for the first reason, 5 for the second.
    const bool lastOfWorld[] = {false, true, false, true, true};
    for (int id = 1; id <= 5; ++id) EXPECT_EQ(data.IsLastWorldLevel(id), lastOfWorld[id - 1]) << id;
}

using GameModeDataManagerTest = CatalogueFixture;

TEST_F(GameModeDataManagerTest, LoadsTheShippedCatalogues) {
    Start({VK_SOURCE_ASSETS_DIR});
    {
        GameModeDataManager* manager = GameModeDataManager::instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(manager->gameModesData.size(), 2u);
        EXPECT_EQ(manager->gameModesData[0].gameMode, GameMode::Standard);
        EXPECT_EQ(manager->gameModesData[1].gameMode, GameMode::Rocket);
        // Non has no catalogue, so the lookup gives null.
        EXPECT_EQ(manager->GetGameModeData(GameMode::Non), nullptr);

        const GameModeData* standard = manager->GetGameModeData(GameMode::Standard);
        ASSERT_NE(standard, nullptr);
        ASSERT_GE(standard->OverallLevels(), 20);
        // Worlds follow each other, twenty levels to a world; each level is numbered within its world.
        int world = 1, inWorld = 0;
        for (const LevelData& level : standard->levelsData) {
            // A change of world may only step up by one, and it restarts the numbering within the
            // world.
            if (level.worldId != world) {
                EXPECT_EQ(level.worldId, world + 1) << level.absoluteLevelId;
                world = level.worldId;
                inWorld = 0;
            }
            EXPECT_EQ(level.levelId, ++inWorld) << level.absoluteLevelId;
            // For example, level 3 of world 2 must have the absolute id 20 * 1 + 3 = 23.
            EXPECT_EQ(level.absoluteLevelId, 20 * (level.worldId - 1) + level.levelId);
            EXPECT_GE(level.goldBulletCount, 1) << "every level needs a gold shot for three stars";
            EXPECT_LE(level.goldBulletCount, 3);
        }
        EXPECT_TRUE(standard->IsLastWorldLevel(20));
        ASSERT_EQ(standard->GetWorlds().size(), 3u);
        EXPECT_EQ(standard->GetWorld(1)->worldName, "world_1_name");
        EXPECT_EQ(standard->GetWorld(1)->starsToUnlock, 0);
        EXPECT_EQ(standard->GetWorld(2)->worldName, "world_2_name");
        // Most but not all of World 1's stars open World 2.
        EXPECT_GT(standard->GetWorld(2)->starsToUnlock, 20 * 3 / 2);
        EXPECT_LT(standard->GetWorld(2)->starsToUnlock, 20 * 3);
        // World 3 opens a little short of every star of the first two worlds.
        EXPECT_EQ(standard->GetWorld(3)->worldName, "world_3_name");
        // Forty levels give 120 stars, so the price must lie above 90 and below 120.
        EXPECT_GT(standard->GetWorld(3)->starsToUnlock, 40 * 3 * 3 / 4);
        EXPECT_LT(standard->GetWorld(3)->starsToUnlock, 40 * 3);

        const GameModeData* rocket = manager->GetGameModeData(GameMode::Rocket);
        ASSERT_NE(rocket, nullptr);
        ASSERT_NE(rocket->GetWorld(1), nullptr);
        EXPECT_EQ(rocket->GetWorld(1)->worldName, "world_rocket_1_name");
        // The rocket world must cost something, yet no more than standard play can earn, or it
        // could not be opened.
        EXPECT_GT(rocket->GetWorld(1)->starsToUnlock, 0);
        EXPECT_LE(rocket->GetWorld(1)->starsToUnlock, standard->TotalStarsCountInMode())
            << "the rocket mode must be reachable with standard stars";
    }
}

TEST_F(GameModeDataManagerTest, AMissingTableIsAnEmptyCatalogue) {
    Start({std::string(VK_TEST_DATA_DIR) + "/no-such-folder"});
    {
        // The capture is in place before the manager is first requested, because the warning is
        // logged while the tables are being loaded.
        LogCapture log;
        const GameModeData* standard = GameModeDataManager::instance()->GetGameModeData(GameMode::Standard);
        // A mode whose table is missing still has a catalogue, only an empty one; null is kept for
        // modes that are not known, such as Non.
        ASSERT_NE(standard, nullptr);
        EXPECT_EQ(standard->OverallLevels(), 0);
        EXPECT_TRUE(standard->GetWorlds().empty());
        // With no worlds there is no highest id, so the result is null and callers must allow for
        // it.
        EXPECT_EQ(standard->GetLastWorld(), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Resource not found: LevelsData"));
    }
}
