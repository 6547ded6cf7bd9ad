// How the throw search lays out its drags: what the game makes of each scripted throw, and which
// throws are tried first.
#include <gtest/gtest.h>

#include <cmath>

#include "app/vantor-solve/ThrowAimSpace.h"
#include "player/GrenadeThrowingInputController.h"

using namespace vk;
using namespace vk::solve;

namespace {

ThrowFacts Thrower() {
    ThrowFacts t;
    t.origin = {-3.0f, -5.0f};
    // Launch speed for each unit of drag, so a drag of 6 leaves the hand at 9.375.
    t.speedPerDrag = 1.5625f;  // a small level's force over a 0.6 kg shot
    t.gravity = -9.81f;
    t.press = {0.0f, 0.0f};
    return t;
}

TEST(ThrowAimSpace, TheGameReadsEachScriptedThrowAsTheDragMeant) {
    const ThrowAimSpace space(Thrower(), SearchOptions{});
    // The game's own controller does the reading, so a change to its doubling or its cap shows up
    // here.
    GrenadeThrowingInputController input;  // the defaults: travel doubled, capped at 8
    struct Case {
        Aim aim;
        // Expected drag length. Strength counts tenths and angle counts half degrees: {120, 31} is
        // 3.1 long at 60 degrees, and 80 is the cap.
        float length;
    } cases[] = {{{0, 5}, 0.5f}, {{120, 31}, 3.1f}, {{359, 80}, 8.0f}, {{700, 80}, 8.0f}};
    for (const auto& c : cases) {
        const Shot s = space.MakeShot(2.0, c.aim);
        ASSERT_TRUE(s.drag && s.press);
        const Vector2 read = input.DragVector(s.aim - *s.press);
        EXPECT_NEAR(read.x, s.drag->x, 1e-4f) << c.aim.angle << "/" << c.aim.strength;
        EXPECT_NEAR(read.y, s.drag->y, 1e-4f) << c.aim.angle << "/" << c.aim.strength;
        EXPECT_NEAR(read.Magnitude(), c.length, 1e-4f) << c.aim.angle << "/" << c.aim.strength;
    }
}

TEST(ThrowAimSpace, ThrowsAimedAtAnEnemyComeFirst) {
    const ThrowFacts t = Thrower();
    const ThrowAimSpace space(t, SearchOptions{});
    // The enemy sits where a 6-long throw at 45 degrees comes down 1 s after leaving the hand.
    const double v = 6.0 * t.speedPerDrag / std::sqrt(2.0);
    const Vector2 enemy{static_cast<float>(t.origin.x + v), static_cast<float>(t.origin.y + v - 0.5 * 9.81)};
    const auto rounds = space.CoarseRounds({enemy});
    ASSERT_GE(rounds.size(), 2u);
    EXPECT_EQ(rounds[0].front(), (Aim{90, 60})) << "the throw straight through it leads";
    EXPECT_NEAR(space.ArcMiss(rounds[0].front(), {enemy}), 0.0, 0.05);
    size_t all = 0;
    // Carried across the rounds, so the nearest-first order must also hold from the end of one
    // round to the start of the next.
    double last = 0;
    for (const auto& r : rounds)
        for (const Aim& a : r) {
            const double miss = space.ArcMiss(a, {enemy});
            EXPECT_GE(miss, last) << "tried nearest first";
            last = miss;
            ++all;
        }
    // 72 directions 5 degrees apart, times 16 lengths from 0.5 to 8.
    EXPECT_EQ(all, 72u * 16u) << "every coarse direction and length, once";
    for (const Aim& a : rounds[0]) EXPECT_LE(space.ArcMiss(a, {enemy}), SearchOptions{}.promiseDistance);
}

TEST(ThrowAimSpace, RefinesRoundASeedNearestFirstWithinTheCap) {
    const ThrowAimSpace space(Thrower(), SearchOptions{});
    // A seed on two edges at once: angle 0, where the indices wrap from 719, and the longest drag
    // allowed.
    const auto around = space.Around({0, 80});
    ASSERT_FALSE(around.empty());
    // At length 8, half a degree moves the drag by about 0.07, less than the 0.1 of a length step,
    // so turning comes before shortening.
    EXPECT_EQ(around.front(), (Aim{1, 80})) << "the nearest fine drag leads";
    for (const Aim& a : around) {
        EXPECT_LE(a.strength, 80) << "never longer than the cap";
        EXPECT_FALSE(a.angle % 10 == 0 && a.strength % 5 == 0) << "coarse points are not tried twice";
        // Five indices are 2.5 degrees, half the coarse spacing, so neighbouring seeds meet
        // halfway.
        EXPECT_TRUE(a.angle <= 5 || a.angle >= 715) << "the window wraps round the circle: " << a.angle;
    }
}

}  // namespace
