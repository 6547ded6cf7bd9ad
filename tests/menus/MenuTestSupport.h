#pragma once
// A main-menu runtime for the menu tests: the HUD fixture's audio, data folder and 9:16 screen, a
// tweener, and catalogues the test makes up (any number of worlds of twenty levels each) in place
// of the game's own tables.
#include <memory>
#include <vector>

#include "levels/GameModeDataManager.h"
#include "levels/GameProgress.h"
#include "platform/tween/Tweener.h"
#include "tests/hud/HudTestSupport.h"

namespace vk::test {

class MenuFixture : public HudFixture {
protected:
    static constexpr int kLevelsPerWorld = 20;

    void SetUp() override {
        HudFixture::SetUp();
        runtime_->Add(std::make_unique<Tweener>());
    }

    // Worlds 1..count, each opening with `starsToUnlock` stars (over all modes).
    static GameModeData Catalogue(GameMode mode, int count, int starsToUnlock = 0) {
        std::vector<LevelData> levels;
        std::vector<WorldData> worlds;
        for (int w = 1; w <= count; ++w) {
            worlds.push_back({w, "world_1_name", Color::White(),
                              w == 1 && mode == GameMode::Standard ? 0 : starsToUnlock});
            for (int l = 1; l <= kLevelsPerWorld; ++l)
                levels.push_back({(w - 1) * kLevelsPerWorld + l, w, l, 0});
        }
        return GameModeData(mode, std::move(levels), std::move(worlds));
    }
    void UseCatalogues(int standardWorlds, int rocketWorlds, int rocketStars = 0) {
        GameModeDataManager* manager = GameModeDataManager::instance();
        manager->gameModesData = {Catalogue(GameMode::Standard, standardWorlds),
                                  Catalogue(GameMode::Rocket, rocketWorlds, rocketStars)};
    }
    static GameModeProgress& Progress(GameMode mode) { return *GameProgress::instance()->GetProgress(mode); }
    // Every level up to and including `absoluteLevelId` open, the earlier ones won with `stars`.
    static void ReachLevel(GameMode mode, int absoluteLevelId, int stars = 1) {
        GameModeProgress& progress = Progress(mode);
        for (int id = 1; id < absoluteLevelId; ++id) {
            progress.UnlockLevel(id);
            progress.SetLevelScore(id, stars);
        }
        progress.UnlockLevel(absoluteLevelId);
    }
    static int FirstLevelOfWorld(int world) { return (world - 1) * kLevelsPerWorld + 1; }
};

}  // namespace vk::test
