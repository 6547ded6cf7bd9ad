// The rules that decide a wheel's prizes: which skin a draw yields, where the segments sit, which
// one stops under the pointer, and what a duplicate pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "rewards/PrizePool.h"
#include "rewards/WheelGeometry.h"
#include "skins/SkinData.h"

using namespace vk;

namespace {

// Fills in only the name and the grade; every other field keeps its SkinData default. It returns
// by value, so the tests store the result before taking its address for a draw list, which holds
// raw pointers.
SkinData Skin(const std::string& name, SkinGrade grade) {
    SkinData skin;
    skin.name = name;
    skin.skinGrade = grade;
    return skin;
}

// The two chances work as consecutive shares of the range from 0 to 1. With these numbers a draw
// below 0.6 means common, from 0.6 silver, and 0.95 lies past their sum of 0.9 and means golden.
PrizePool Thresholds() {
    PrizePool pool;
    pool.bronzeChance = 0.6f;
    pool.silverChance = 0.3f;
    return pool;
}

}  // namespace

TEST(PrizePoolDraw, TheDrawPicksTheGradeByTheThresholds) {
    SkinData common = Skin("c", SkinGrade::COMMON), silver = Skin("s", SkinGrade::SILVER),
             golden = Skin("g", SkinGrade::GOLDEN);
    struct Case {
        float r;
        bool withGolden;
        bool withSilver;
        const char* expected;
    };
    // The row with 0.6f equals bronzeChance exactly, so it fixes that bound as belonging to
    // silver.
    const Case cases[] = {
        {0.95f, true, true, "g"},                              // bronze + silver reached
        {0.7f, true, true, "s"},    {0.6f, true, true, "s"},   // bronze reached
        {0.2f, true, true, "c"},    {0.0f, true, true, "c"},   //
        {0.95f, false, true, "s"},                             // no golden left: silver
        {0.95f, false, false, "c"}, {0.7f, true, false, "c"},  // no silver: common
    };
    const PrizePool pool = Thresholds();
    // One skin per grade leaves nothing to choose within a grade, so the expected names do not
    // depend on this seed.
    Random random(7);
    for (const Case& c : cases) {
        // Built anew for each case, because DrawSkin takes the drawn skin out of the list it is
        // given.
        std::vector<SkinData*> list{&common};
        if (c.withSilver) list.push_back(&silver);
        if (c.withGolden) list.push_back(&golden);
        SkinData* drawn = pool.DrawSkin(list, c.r, random);
        ASSERT_NE(drawn, nullptr) << "r " << c.r;
        EXPECT_EQ(drawn->name, c.expected)
            << "r " << c.r << " golden " << c.withGolden << " silver " << c.withSilver;
    }
}

TEST(PrizePoolDraw, ADrawnSkinLeavesThePoolSoAWheelNeverShowsItTwice) {
    std::vector<SkinData> skins;
    for (int i = 0; i < 4; ++i) skins.push_back(Skin("c" + std::to_string(i), SkinGrade::COMMON));
    std::vector<SkinData*> list;
    // Addresses are taken only after the vector is full; a later push_back could move the skins
    // and leave these pointers dangling.
    for (SkinData& s : skins) list.push_back(&s);
    const PrizePool pool = Thresholds();
    Random random(3);
    std::vector<std::string> drawn;
    for (int i = 0; i < 4; ++i) drawn.push_back(pool.DrawSkin(list, 0.1f, random)->name);
    EXPECT_TRUE(list.empty());
    // The order of the draws depends on the seed, so the names are sorted before they are
    // compared.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"c0", "c1", "c2", "c3"}));
    EXPECT_EQ(pool.DrawSkin(list, 0.1f, random), nullptr) << "an empty pool gives no skin";
}

TEST(PrizePoolDraw, APoolWithoutCommonsLeftStillGivesWhatItHolds) {
    SkinData silver = Skin("s", SkinGrade::SILVER);
    std::vector<SkinData*> list{&silver};
    Random random(1);
    // A draw of 0.1 asks for a common skin, yet the only one left is silver and must come back
    // rather than null.
    EXPECT_EQ(Thresholds().DrawSkin(list, 0.1f, random), &silver);
}

TEST(PrizePool, DuplicatesPayByGradeAndTheNamesComeSilverBronzeGolden) {
    PrizePool pool;
    pool.refundAmounts = {150, 400, 1000};
    pool.silverSkins = {"s1"};
    pool.bronzeSkins = {"b1", "b2"};
    pool.goldenSkins = {"g1"};
    EXPECT_EQ(pool.RefundFor(SkinGrade::COMMON), 150);
    EXPECT_EQ(pool.RefundFor(SkinGrade::SILVER), 400);
    EXPECT_EQ(pool.RefundFor(SkinGrade::GOLDEN), 1000);
    // Three amounts cover grades 0 to 2, so grade 3 lies just past the end and must pay 0.
    EXPECT_EQ(pool.RefundFor(static_cast<SkinGrade>(3)), 0);
    EXPECT_EQ(pool.AllNames(), (std::vector<std::string>{"s1", "b1", "b2", "g1"}));
    PrizePool empty;
    EXPECT_EQ(empty.RefundFor(SkinGrade::GOLDEN), 0) << "a pool without refunds pays nothing, not garbage";
    EXPECT_EQ(empty.CoinsPrize(), 0);
}

TEST(WheelGeometry, SegmentsFollowEachOtherFromTheFirstCentredOnZero) {
    const std::vector<float> arcs{45, 30, 45, 60, 45, 30, 60, 45};
    std::vector<float> halves;
    for (float a : arcs) halves.push_back(a / 2);
    // Each centre is the previous one plus both half arcs: 0 + 22.5 + 15 = 37.5, then 37.5 + 15 +
    // 22.5 = 75.
    EXPECT_EQ(WheelGeometry::Centres(halves),
              (std::vector<float>{0, 37.5f, 75, 127.5f, 180, 217.5f, 262.5f, 315}));
}

TEST(WheelGeometry, ThePointerSelectsTheSegmentUnderIt) {
    const std::vector<float> halves{22.5f, 15, 22.5f, 30, 22.5f, 15, 30, 22.5f};
    const std::vector<float> centres = WheelGeometry::Centres(halves);
    struct Case {
        float p;
        int segment;
    };
    // An edge shared by two segments belongs to the earlier one: 22.5 goes to 0, 52.5 to 1 and
    // 337.5 to 7. At 337.6 the distance to centre 0 is 22.4 through the wrap, which is inside its
    // half arc of 22.5.
    const Case cases[] = {
        {0, 0},     {22.5f, 0}, {350, 0}, {337.6f, 0}, {360, 0},  // the first, also through the wrap
        {22.6f, 1}, {52.5f, 1}, {100, 3}, {180, 4},    {337.5f, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WheelGeometry::SegmentAt(centres, halves, c.p), c.segment) << "p " << c.p;
}

TEST(WheelGeometry, AnglesAreBroughtIntoOneTurn) {
    EXPECT_FLOAT_EQ(WheelGeometry::Normalized(-30), 330);
    EXPECT_FLOAT_EQ(WheelGeometry::Normalized(725), 5);
    // A full turn becomes 0, so the result stays below 360.
    EXPECT_FLOAT_EQ(WheelGeometry::Normalized(360), 0);
}
