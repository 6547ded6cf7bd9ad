// Which bonus level follows a finished level: after level 10 and 20 of a world, once per mode.
#include <gtest/gtest.h>

#include "levels/BonusLevelsLibrary.h"
#include "profile/UserPreferences.h"
#include "tests/profile/ProfileTestSupport.h"

using namespace vk;

namespace {

// Describes a just finished level. The absolute id assumes 20 levels per world, so world 2, level
// 10 becomes 30.
SinglePlayerGameData Finished(GameMode mode, int world, int level) {
    LevelData data;
    data.worldId = world;
    data.levelId = level;
    data.absoluteLevelId = (world - 1) * 20 + level;
    return SinglePlayerGameData(mode, data);
}

// Five standard templates and two rocket ones: enough to see the slots run out.
BonusLevelsLibrary Library() {
    BonusLevelsLibrary library;
    library.bonusLevelsList = {{GameMode::Standard, {"S0", "S1", "S2", "S3", "S4"}},
                               {GameMode::Rocket, {"R0", "R1"}}};
    return library;
}

// For the tests that need a runtime, such as those that ask for permission and so depend on the
// player's recorded visits. The slot table below is checked without one.
class BonusLevelsLibraryTest : public test::RuntimeFixture {};

}  // namespace

TEST(BonusLevelsLibrary, SlotsAfterTheTenthAndTwentiethLevelOfEachWorld) {
    struct Case {
        GameMode mode;
        int world;
        int level;
        std::optional<int> index;
    };
    // Each world has two slots, so the index is (world - 1) * 2, plus 1 after level 20. World 2,
    // level 20 gives 3. World 3, level 20 would give 5, past the five standard templates, and
    // rocket world 2, level 10 would give 2, past its two, so both yield nothing.
    const Case cases[] = {
        {GameMode::Standard, 1, 10, 0}, {GameMode::Standard, 1, 20, 1},  {GameMode::Standard, 2, 10, 2},
        {GameMode::Standard, 2, 20, 3}, {GameMode::Standard, 3, 10, 4},  {GameMode::Standard, 3, 20, {}},
        {GameMode::Standard, 1, 9, {}}, {GameMode::Standard, 1, 11, {}}, {GameMode::Standard, 2, 15, {}},
        {GameMode::Rocket, 1, 20, 1},   {GameMode::Rocket, 2, 10, {}},   {GameMode::Non, 1, 10, {}},
    };
    const BonusLevelsLibrary library = Library();
    for (const Case& c : cases)
        EXPECT_EQ(library.GetBonusLevelIdBasedOnGameData(Finished(c.mode, c.world, c.level)), c.index)
            << GameModeName(c.mode) << " world " << c.world << " level " << c.level;
    // Game data without a level has no slot either.
    EXPECT_FALSE(
        library.GetBonusLevelIdBasedOnGameData(SinglePlayerGameData(GameMode::Standard, std::nullopt)));
}

TEST_F(BonusLevelsLibraryTest, ABonusLevelIsOfferedOncePerMode) {
    BonusLevelsLibrary library = Library();
    // A granted permission also stores the chosen mode and index, and GetLevelToSpawn then answers
    // from that choice.
    ASSERT_TRUE(library.CheckVisitBonusLevelPermission(Finished(GameMode::Standard, 2, 20)));
    EXPECT_EQ(library.levelIndexToSpawn, 3);
    EXPECT_EQ(library.spawnLevelMode, GameMode::Standard);
    EXPECT_EQ(library.GetLevelToSpawn(), "S3");

    // Marks the very slot just offered, index 3, as visited, so the same finished level must now
    // be refused.
    UserPreferences::instance()->playerData.AddVisitedBonusLevel(GameMode::Standard, 3);
    EXPECT_FALSE(library.CheckVisitBonusLevelPermission(Finished(GameMode::Standard, 2, 20)));
    EXPECT_EQ(library.GetLevelToSpawn(), "S3") << "a refusal keeps the last choice";
    EXPECT_TRUE(library.CheckVisitBonusLevelPermission(Finished(GameMode::Rocket, 1, 10)))
        << "visits are kept per mode";
    EXPECT_EQ(library.GetLevelToSpawn(), "R0");
    // Level 19 has no slot at all, so it is refused whatever has been visited.
    EXPECT_FALSE(library.CheckVisitBonusLevelPermission(Finished(GameMode::Standard, 2, 19)));
}

TEST_F(BonusLevelsLibraryTest, AChoiceOutsideTheLibraryGivesNoTemplate) {
    BonusLevelsLibrary library = Library();
    // Valid rocket indices are 0 and 1, so 2 is the first one past the end.
    EXPECT_FALSE(library.Choose(GameMode::Rocket, 2));
    EXPECT_FALSE(library.Choose(GameMode::Standard, -1));
    EXPECT_TRUE(library.Choose(GameMode::Rocket, 1));
    EXPECT_EQ(library.GetLevelToSpawn(), "R1");
    // Removes the rocket list, the last entry, while the choice still points to it. The template
    // name is therefore looked up at each call, and a vanished mode gives an empty string.
    library.bonusLevelsList.pop_back();
    EXPECT_EQ(library.GetLevelToSpawn(), "") << "the mode is gone";
    // A library that cannot be found loads as an empty one.
    EXPECT_EQ(BonusLevelsLibrary::Load("Levels/NoSuchLibrary").bonusLevelsList.size(), 0u);
}
