#pragma once
// Stars of a won level from the shots left over.
#include "core/LevelData.h"

namespace vk::StarsCalculator {

// 3 when no more shots than the gold ones were used; otherwise by the share of ordinary shots
// left: at least 60 % gives 2, at least 30 % gives 1, less gives 0.
int GetBulletStars(const LevelData& levelData, int bulletsLeft);

}  // namespace vk::StarsCalculator
