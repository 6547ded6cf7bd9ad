/*
 * Checks a table of completed-level counts against the prize wheel's due rule, called with 10 and
 * 15.
 */
#include <gtest/gtest.h>

#include "session/GameController.h"

using namespace vk;

TEST(PrizeWheelCadence, AfterTheTenthCompletedLevelAndEveryFifteenthFromThere) {
    struct Case {
        int completed;
        bool due;
    };
    // 25 is 10 + 15 and 40 is 25 + 15.
    const Case cases[] = {{0, false}, {1, false},  {9, false}, {10, true}, {11, false}, {24, false},
                          {25, true}, {26, false}, {40, true}, {55, true}, {-5, false}};
    for (const Case& c : cases)
        EXPECT_EQ(GameController::IsPrizeWheelDue(c.completed, 10, 15), c.due) << "completed " << c.completed;
}
