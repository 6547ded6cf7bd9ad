#pragma once
// One entry of a level catalogue: where the level sits and how many gold shots it has.

namespace vk {

struct LevelData {
    // Ordinary shots every level has on top of its gold ones.
    static constexpr int kNormalBullets = 3;

    int absoluteLevelId = 0;  // position in the catalogue, from 1 (the N of section "Level_N")
    int worldId = -1;
    int levelId = -1;  // number inside the world, from 1
    int goldBulletCount = 0;

    int AllBullets() const { return goldBulletCount + kNormalBullets; }
    bool IsFirstLevel() const { return levelId == 1; }
    bool operator==(const LevelData&) const = default;
};

}  // namespace vk
