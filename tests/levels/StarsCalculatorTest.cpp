#include <gtest/gtest.h>

#include "levels/StarsCalculator.h"

using namespace vk;

TEST(StarsCalculator, StarsForEveryCountOfShotsLeft) {
    struct Case {
        int gold;
        int bulletsLeft;
        int stars;
    };
    // clang-format off
    const Case cases[] = {
        // Two gold shots (five in all): only gold shots used is still three stars.
        {2, 5, 3}, {2, 4, 3}, {2, 3, 3}, {2, 2, 2}, {2, 1, 1}, {2, 0, 0},
        {1, 4, 3}, {1, 3, 3}, {1, 2, 2}, {1, 1, 1}, {1, 0, 0},
        {3, 6, 3}, {3, 5, 3}, {3, 4, 3}, {3, 3, 3}, {3, 2, 2}, {3, 1, 1}, {3, 0, 0},
        {0, 3, 3}, {0, 2, 2}, {0, 1, 1}, {0, 0, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        LevelData level;
        level.goldBulletCount = c.gold;
        EXPECT_EQ(StarsCalculator::GetBulletStars(level, c.bulletsLeft), c.stars)
            << "gold " << c.gold << ", left " << c.bulletsLeft;
    }
}
