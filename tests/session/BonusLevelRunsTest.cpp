// Every shipped bonus level played for real: the game opens it straight from the command line
// (--bonus N) and replays its recorded run (tests/levels/scripts/BonusN.txt), which must collect at
// least half the coins the level holds with its one shot.
#include <gtest/gtest.h>

#include <future>
#include <regex>
#include <string>
#include <vector>

#include "levels/BonusLevelsLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/data/Templates.h"
#include "props/CollectibleCoinBehaviour.h"
#include "session/LevelPrefabData.h"
#include "tests/session/LevelRunSupport.h"

using namespace vk;

namespace {

// The coins a bonus level template holds, in coins (each coin's value).
int CoinsIn(const std::string& templatePath) {
    Runtime runtime;
    GameObject* level = Templates::Instantiate(templatePath);
    if (!level || !level->GetComponent<LevelPrefabData>()) return -1;
    int coins = 0;
    for (CollectibleCoinBehaviour* coin : runtime.FindObjectsOfType<CollectibleCoinBehaviour>(false))
        coins += coin->coinValue;
    return coins;
}

// The library and templates are read from the source tree, as the game reads them when installed.
class BonusLevelRuns : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoots_ = Resources::Roots();
        Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
    }
    void TearDown() override { Resources::SetRoots(previousRoots_); }

private:
    std::vector<std::string> previousRoots_;
};

}  // namespace

TEST_F(BonusLevelRuns, EachRecordedRunCollectsAtLeastHalfTheCoinsWithOneShot) {
    const BonusLevelsLibrary library = BonusLevelsLibrary::Load(BonusLevelsLibrary::kAssetPath);
    const auto* levels = library.GetLevels(GameMode::Standard);
    ASSERT_NE(levels, nullptr);
    ASSERT_GE(levels->size(), 4u);

    std::vector<std::future<test::LevelRunResult>> runs;
    for (size_t i = 0; i < levels->size(); ++i) {
        test::LevelRunRequest r;
        r.bonus = true;
        r.level = static_cast<int>(i) + 1;
        r.script =
            std::string(VK_TEST_DATA_DIR) + "/../levels/scripts/Bonus" + std::to_string(r.level) + ".txt";
        r.tag = "bonus";
        runs.push_back(std::async(std::launch::async, [r] { return test::PlayLevelRun(r); }));
    }
    const std::regex line(R"(level-result mode=Bonus level=(\d+) outcome=win coins=(\d+) shots=1\n)");
    for (size_t i = 0; i < levels->size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        SCOPED_TRACE("bonus level " + std::to_string(number) + ": " + (*levels)[i]);
        const int total = CoinsIn((*levels)[i]);
        ASSERT_GT(total, 0) << "a bonus level needs coins (and LevelPrefabData)";
        const test::LevelRunResult run = runs[i].get();
        EXPECT_EQ(run.status, 0);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(run.output, m, line)) << run.output;
        EXPECT_EQ(std::stoi(m[1]), number);
        EXPECT_GE(2 * std::stoi(m[2]), total) << "collected " << m[2] << " of " << total;
        EXPECT_LE(std::stoi(m[2]), total);
    }
}

TEST_F(BonusLevelRuns, BothModesHaveBonusLevelsThatExist) {
    const BonusLevelsLibrary library = BonusLevelsLibrary::Load(BonusLevelsLibrary::kAssetPath);
    for (GameMode mode : {GameMode::Standard, GameMode::Rocket}) {
        SCOPED_TRACE(GameModeName(mode));
        const auto* levels = library.GetLevels(mode);
        ASSERT_NE(levels, nullptr);
        EXPECT_FALSE(levels->empty());
        for (const std::string& path : *levels) EXPECT_GT(CoinsIn(path), 0) << path;
    }
}
