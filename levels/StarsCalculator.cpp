/*
 * Rates a won level by its unused shots.
 */
#include "levels/StarsCalculator.h"

namespace vk::StarsCalculator {

int GetBulletStars(const LevelData& levelData, int bulletsLeft) {
    const int all = levelData.AllBullets();
    const int gold = levelData.goldBulletCount;
    if (all - bulletsLeft <= gold) return 3;
    // Eight shots, three gold, two left: 2 / 5 is 40 %, one star.
    const float percent = static_cast<float>(bulletsLeft) / static_cast<float>(all - gold) * 100.0f;
    if (percent >= 60.0f) return 2;
    if (percent >= 30.0f) return 1;
    return 0;
}

}  // namespace vk::StarsCalculator
