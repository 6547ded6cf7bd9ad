/*
 * Checks how a level is chosen, spawned and dressed, from the path of its template to the camera
 * width, background, throw force, star label and prize money. The early tests work on plain
 * values, while the fixture tests run against the shipped assets with their own runtime and an
 * empty progress folder. Progress, catalogues and the chosen level live in process-wide
 * singletons, so the fixture resets them around each test and a test changes them directly to set
 * its scene. The last two tests spawn long runs of shipped levels and act as a content check: a
 * broken level file fails here with its id.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/Globals.h"
#include "core/Singleton.h"
#include "levels/CameraData.h"
#include "levels/GameModeDataManager.h"
#include "levels/GameProgress.h"
#include "levels/GameplayeHelper.h"
#include "levels/LevelBackgroundManager.h"
#include "levels/LevelsBuilder.h"
#include "levels/ModeStarsCounter.h"
#include "levels/ThrowForceVariables.h"
#include "platform/core/Camera.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/data/SceneLoading.h"
#include "platform/data/Templates.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "player/CharacterWithGrenadeController.h"
#include "session/LevelPrefabData.h"

using namespace vk;
namespace fs = std::filesystem;

namespace {

TEST(LevelPathParsers, EachModeHasItsOwnFolder) {
    // Rows pair a mode and level number with the template path; the number is appended without
    // padding, so level 1 gives "Level1" and level 12 gives "Level12".
    struct Case {
        GameMode mode;
        int level;
        const char* path;
    } cases[] = {
        {GameMode::Standard, 12, "Levels/Level12"},
        {GameMode::Standard, 1, "Levels/Level1"},
        {GameMode::Rocket, 3, "LevelsRocket/LevelRocket3"},
    };
    for (const auto& c : cases) {
        auto parser = LevelsBuilder::GetLevelPathParser(c.mode);
        ASSERT_NE(parser, nullptr);
        EXPECT_EQ(parser->GetPrefabName(c.level), c.path);
    }
    // Non has no level folder, so callers get a null parser and must check for it.
    EXPECT_EQ(LevelsBuilder::GetLevelPathParser(GameMode::Non), nullptr);
}

TEST(CameraData, SizesTheCameraByWidth) {
    // The screen size sets the aspect that turns a width into a camera height, so it has to be
    // fixed before the fit is measured.
    Screen::SetSize(540, 960);  // 9:16 portrait, aspect 0.5625
    Runtime runtime;
    Camera* camera = runtime.CreateObject("Main Camera")->AddComponent<Camera>();

    CameraData data;
    // Small is listed twice and Medium is left out, to cover both the duplicate and the missing
    // size.
    data.cameraSizes = {{LevelSize::Small, 10.0f}, {LevelSize::Large, 8.1f}, {LevelSize::Small, 99.0f}};
    ASSERT_TRUE(data.FitCamera(*camera, LevelSize::Small));
    // The stored size is a half-width, while orthographicSize is a half-height: 10 / 0.5625 =
    // 17.78.
    EXPECT_NEAR(camera->orthographicSize, 17.78f, 0.01f);
    EXPECT_NEAR(camera->halfWidth(), 10.0f, 1e-4f) << "the first matching pair counts";

    // Capturing starts after the successful fit, so the error checked below comes from the missing
    // size.
    LogCapture log;
    EXPECT_FALSE(data.GetCameraSize(LevelSize::Medium).has_value());
    EXPECT_FALSE(data.FitCamera(*camera, LevelSize::Medium));
    EXPECT_NEAR(camera->orthographicSize, 17.78f, 0.01f) << "a failed fit leaves the camera alone";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no camera size for level size: Medium"));
}

TEST(CameraData, ShippedSizesAreTheThreeLevelWidths) {
    // The resource roots are shared by the whole process, so they are saved here and put back
    // after the load. Restoring them before the first ASSERT matters, because a failed ASSERT
    // leaves the test at once.
    std::vector<std::string> previous = Resources::Roots();
    Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
    const CameraData data = CameraData::Load();
    Resources::SetRoots(previous);
    const std::pair<LevelSize, float> expected[] = {
        {LevelSize::Small, 5.4f}, {LevelSize::Medium, 6.75f}, {LevelSize::Large, 8.1f}};
    // These are half-widths in world units; the size name in the message tells which entry is off.
    for (auto [size, width] : expected) {
        auto got = data.GetCameraSize(size);
        ASSERT_TRUE(got.has_value()) << LevelSizeName(size);
        EXPECT_FLOAT_EQ(*got, width) << LevelSizeName(size);
    }
}

TEST(ThrowForceVariables, ForcePerSizeTimesTheGlobalModifier) {
    ThrowForceVariables force;
    // Untouched defaults give the same force for the three sizes: 0.9375 times a modifier of 1.
    for (LevelSize size : {LevelSize::Small, LevelSize::Medium, LevelSize::Large})
        EXPECT_FLOAT_EQ(force.GetForceForLevelSize(size), 0.9375f);
    // Three different forces make a mixed-up size visible, and the modifier of 0.5 then halves
    // each: 1.5 becomes 0.75 for Medium.
    force.throwForceForSmallLevelSize = 1.0f;
    force.throwForceForMediumLevelSize = 1.5f;
    force.throwForceForLargeLevelSize = 2.0f;
    force.globalModifier = 0.5f;
    EXPECT_FLOAT_EQ(force.GetForceForLevelSize(LevelSize::Small), 0.5f);
    EXPECT_FLOAT_EQ(force.GetForceForLevelSize(LevelSize::Medium), 0.75f);
    EXPECT_FLOAT_EQ(force.GetForceForLevelSize(LevelSize::Large), 1.0f);
    // Reset must restore the modifier as well as the forces, or the old 0.5 would keep scaling
    // later throws.
    force.Reset();
    EXPECT_FLOAT_EQ(force.throwForceForLargeLevelSize, 0.9375f);
    EXPECT_FLOAT_EQ(force.globalModifier, 1.0f);
}

TEST(GameplayeHelper, MoneyOnlyForImprovedStars) {
    // Indexed by star count. The entry for 4 is 0, so a count above three pays nothing instead of
    // being capped at the three-star amount.
    const int money[] = {0, 100, 200, 300, 0};
    for (int stars = 0; stars <= 4; ++stars)
        EXPECT_EQ(GameplayeHelper::GetMoneyForStars(stars), money[stars]);
    EXPECT_EQ(GameplayeHelper::GetMoneyForStars(-1), 0);
    // The arguments are the old and the new star count, and the difference is paid: going from 1
    // to 3 stars gives 300 - 100 = 200. An equal or worse result gives 0, not a negative amount.
    EXPECT_EQ(GameplayeHelper::GetWonMoney(1, 3), 200);
    EXPECT_EQ(GameplayeHelper::GetWonMoney(3, 2), 0);
    EXPECT_EQ(GameplayeHelper::GetWonMoney(2, 2), 0);
    EXPECT_EQ(GameplayeHelper::GetWonMoney(0, 1), 100);
}

// The shipped catalogues, a temporary data folder for progress and a runtime of our own.
class HelperFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel test runs from sharing a progress folder.
        folder_ = fs::temp_directory_path() /
                  ("vk-helper-" + std::to_string(::getpid()) + "-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by an earlier run that ended early would otherwise be read as saved progress.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        DataFolder::SetPath(folder_.string());
        Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
        GameData::DefineLayers();  // other tests may have reset the layer table
        // The singletons are dropped after the data folder and roots are set, so the ones created
        // from here on read from the test's locations.
        SingletonRegistry::ResetAll();
        runtime_ = std::make_unique<Runtime>();
    }
    void TearDown() override {
        // The runtime goes before the singletons are reset, and the temporary folder is deleted
        // last, once the data path points elsewhere.
        runtime_.reset();
        SingletonRegistry::ResetAll();
        DataFolder::SetPath(previousFolder_);
        Resources::SetRoots(previousRoots_);
        fs::remove_all(folder_);
    }
    // Returns a copy of a standard level. The id must exist in the shipped catalogue, because the
    // lookup result is dereferenced without a check.
    static LevelData Level(int id) {
        return *GameModeDataManager::instance()->GetGameModeData(GameMode::Standard)->GetLevel(id);
    }
    // A reference into the live progress singleton, so changes made through it are seen by the
    // helpers under test.
    static GameModeProgress& Standard() { return *GameProgress::instance()->GetProgress(GameMode::Standard); }

    std::unique_ptr<Runtime> runtime_;
    fs::path folder_;

private:
    // These initialisers run when the fixture is constructed, before SetUp, so they hold the
    // values from before the test changed them.
    std::string previousFolder_ = DataFolder::Path();
    std::vector<std::string> previousRoots_ = Resources::Roots();
};

using GameplayeHelperTest = HelperFixture;

TEST_F(GameplayeHelperTest, ChoosesLevelsFromTheModesCatalogue) {
    // The call both returns the level and stores it with its mode in Globals; the checks below
    // cover the two results.
    auto level = GameplayeHelper::InitializeGameData(GameMode::Standard, 7);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->levelId, 7);
    // This is a reference to the global choice, so a later InitializeGameData changes what it
    // shows. It is last read before the next such call.
    const SinglePlayerGameData& chosen = Globals::instance()->gameData;
    EXPECT_EQ(chosen.Mode(), GameMode::Standard);
    ASSERT_TRUE(chosen.LevelData().has_value());
    EXPECT_EQ(chosen.LevelData()->absoluteLevelId, 7);

    auto next = GameplayeHelper::GetNextLevel(chosen);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->absoluteLevelId, 8);
    // The last level's id equals the level count because absolute ids run from 1 without gaps.
    const int last = GameModeDataManager::instance()->GetGameModeData(GameMode::Standard)->OverallLevels();
    EXPECT_FALSE(
        GameplayeHelper::GetNextLevel(SinglePlayerGameData(GameMode::Standard, Level(last))).has_value());
    // Absolute ids carry on across worlds, so the step from 20 to 21 needs no special case for the
    // caller.
    EXPECT_EQ(
        GameplayeHelper::GetNextLevel(SinglePlayerGameData(GameMode::Standard, Level(20)))->absoluteLevelId,
        21)
        << "World 1 leads into World 2";
    EXPECT_FALSE(
        GameplayeHelper::GetNextLevel(SinglePlayerGameData(GameMode::Standard, std::nullopt)).has_value());

    // A level the catalogue lacks is set as none, with the mode kept.
    EXPECT_FALSE(GameplayeHelper::InitializeGameData(GameMode::Rocket, 999).has_value());
    EXPECT_EQ(Globals::instance()->gameData.Mode(), GameMode::Rocket);
    EXPECT_FALSE(Globals::instance()->gameData.LevelData().has_value());

    // This overload takes the level itself instead of an id to look up.
    GameplayeHelper::InitializeGameData(GameMode::Standard, std::optional<LevelData>(Level(3)));
    EXPECT_EQ(Globals::instance()->gameData.LevelData()->absoluteLevelId, 3);
}

TEST_F(GameplayeHelperTest, FirstEnterSkipAndWorldIntroFollowProgress) {
    // Copies of catalogue entries. They hold no progress, so they stay valid while the progress
    // changes below.
    const LevelData first = Level(1), second = Level(2);
    // Fresh progress: level 1 open with no stars, level 2 locked.
    EXPECT_TRUE(GameplayeHelper::IsFirstEnter(first));
    EXPECT_TRUE(GameplayeHelper::NeedShowPapers(first));
    // Skipping is offered while the next level is still locked; once level 2 is open there is
    // nothing to gain from it.
    EXPECT_TRUE(GameplayeHelper::CanLevelBeSkipped(GameMode::Standard, first));
    EXPECT_FALSE(GameplayeHelper::NeedShowPapers(second)) << "only a world's first level shows the intro";

    // Skipped: level 2 open but level 1 still has no stars, so it is still a first entry.
    Standard().CompleteLvl(1, 0);
    EXPECT_TRUE(GameplayeHelper::IsFirstEnter(first));
    EXPECT_FALSE(GameplayeHelper::CanLevelBeSkipped(GameMode::Standard, first));

    // Now both conditions hold, stars on level 1 and level 2 open, so the first entry is over and
    // the intro stops showing.
    Standard().CompleteLvl(1, 2);
    EXPECT_FALSE(GameplayeHelper::IsFirstEnter(first));
    EXPECT_FALSE(GameplayeHelper::NeedShowPapers(first));

    // Stars but the next level locked again (a hand-edited save): first entry once more.
    Standard().GetLevelStatus(2).isLocked = true;
    EXPECT_TRUE(GameplayeHelper::IsFirstEnter(first));

    // The rocket question reads the rocket progress, the first-enter question always the standard one.
    EXPECT_TRUE(GameplayeHelper::CanLevelBeSkipped(GameMode::Rocket, first));
    GameProgress::instance()->GetProgress(GameMode::Rocket)->CompleteLvl(1, 3);
    EXPECT_FALSE(GameplayeHelper::CanLevelBeSkipped(GameMode::Rocket, first));
    EXPECT_TRUE(GameplayeHelper::IsFirstEnter(first));
}

using LevelsBuilderTest = HelperFixture;

TEST_F(LevelsBuilderTest, SpawnsTheTemplateOfTheModeAndLevel) {
    // Scene loading is installed on the runtime before anything is spawned through LevelsBuilder.
    SceneLoading::Install(*runtime_);
    GameObject* level = LevelsBuilder::SpawnLevel(GameMode::Standard, 1);
    ASSERT_NE(level, nullptr);
    // The object carries the template's own name, without the folder part of the path.
    EXPECT_EQ(level->name, "Level1");

    LogCapture log;
    EXPECT_EQ(LevelsBuilder::SpawnLevel(GameMode::Standard, 999), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Level template Levels/Level999 could not be spawned"));
    // The two failures give null for different reasons, a template that does not exist and a mode
    // without a folder, and the log line tells them apart.
    EXPECT_EQ(LevelsBuilder::SpawnLevel(GameMode::Non, 1), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No level templates for game mode Non"));
}

using LevelBackgroundTest = HelperFixture;

TEST_F(LevelBackgroundTest, PicksTheWorldsPictureAndCoversTheCameraWidth) {
    Screen::SetSize(540, 960);
    Camera* camera = runtime_->CreateObject("Main Camera")->AddComponent<Camera>();
    // The background code is given no camera, so the tag is what marks this one as the main
    // camera.
    camera->gameObject().tag = "MainCamera";
    camera->orthographicSize = 12.0f;  // half-width 6.75

    GameObject* object = runtime_->CreateObject("Background");
    auto* renderer = object->AddComponent<SpriteRenderer>();
    auto* manager = object->AddComponent<LevelBackgroundManager>();
    // One picture per world, in world order: world 1 uses the first entry.
    manager->levelBackgrounds = {"background_world1", "background_world2"};

    // World numbers outside the list are clamped: 9 takes the last picture and 0 the first.
    struct Case {
        int world;
        const char* sprite;
    } cases[] = {{1, "background_world1"},
                 {2, "background_world2"},
                 {9, "background_world2"},
                 {0, "background_world1"}};
    for (const auto& c : cases) {
        manager->SetBackground(c.world);
        EXPECT_EQ(renderer->sprite, c.sprite) << c.world;
    }
    // The pictures are 1080 px wide at 100 px per unit: 10.8 units to cover 13.5.
    EXPECT_NEAR(object->transform().localScale().x, 13.5f / 10.8f, 1e-4f);
    EXPECT_NEAR(object->transform().localScale().y, 13.5f / 10.8f, 1e-4f);
    // The test did not assign the renderer, so the manager must have found the one on its own
    // object.
    EXPECT_EQ(manager->backgroundRenderer.get(), renderer);
}

using ModeStarsCounterTest = HelperFixture;

TEST_F(ModeStarsCounterTest, ShowsCollectedOverPossibleStarsOfTheListedModes) {
    // Standard progress now holds 2 + 3 = 5 stars; the single rocket star must stay out of the
    // first label.
    Standard().CompleteLvl(1, 2);
    Standard().CompleteLvl(2, 3);
    GameProgress::instance()->GetProgress(GameMode::Rocket)->CompleteLvl(1, 1);

    GameObject* object = runtime_->CreateObject("Stars");
    auto* label = object->AddComponent<Text>();
    auto* counter = object->AddComponent<ModeStarsCounter>();
    counter->gameModesToSearch = {GameMode::Standard};
    // One frame runs so that the counter can write its label; the test sets no text itself.
    runtime_->Tick(0.02f);
    // Three stars for every standard level.
    const int possible =
        3 * GameModeDataManager::instance()->GetGameModeData(GameMode::Standard)->OverallLevels();
    EXPECT_EQ(label->text, "5/" + std::to_string(possible));

    // Both modes: the rocket star counts, and so do the rocket catalogue's possible stars.
    const GameModeData* rocket = GameModeDataManager::instance()->GetGameModeData(GameMode::Rocket);
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(ModeStarsCounter::StarsLabel({GameMode::Standard, GameMode::Rocket}),
              "6/" + std::to_string(possible + rocket->TotalStarsCountInMode()));
    // An empty mode list adds up to zero on both sides and still gives a well-formed label.
    EXPECT_EQ(ModeStarsCounter::StarsLabel({}), "0/0");
}

using LevelPrefabDataTest = HelperFixture;

TEST_F(LevelPrefabDataTest, TakesTheShotKindFromTheLevelsCharacter) {
    // The level starts with bulletType 0 while the character two steps below it has 2, so the
    // Missile expected afterwards can only come from the character. The nesting also shows that
    // the search goes deeper than direct children.
    auto withCharacter = Templates::Parse(
        R"({"name": "Level", "components": [{"type": "LevelPrefabData", "bulletType": 0, "levelSize": 2}],
        "children": [{"name": "Stand", "children": [{"name": "Gunner", "components": [{"type": "CharacterController", "bulletType": 2}]}]}]})",
        "Levels/WithCharacter");
    ASSERT_NE(withCharacter, nullptr);
    GameObject* level = Templates::Instantiate(*withCharacter);
    ASSERT_NE(level, nullptr);
    auto* data = level->GetComponent<LevelPrefabData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->bulletType, BulletType::Missile);
    // levelSize 2 is the level's own value and is not touched by the search.
    EXPECT_EQ(data->levelSize, LevelSize::Large);
    ASSERT_NE(data->playerObject.get(), nullptr);
    EXPECT_EQ(data->playerObject->name, "Gunner");

    // A thrower learns the level's size from the level, before anything can be thrown.
    auto withThrower = Templates::Parse(
        R"({"name": "Level", "components": [{"type": "LevelPrefabData", "bulletType": 0, "levelSize": 1}],
        "children": [{"name": "Thrower", "components": [{"type": "CharacterWithGrenadeController", "bulletType": 2, "levelSize": 0}]}]})",
        "Levels/WithThrower");
    GameObject* throwLevel = Templates::Instantiate(*withThrower);
    ASSERT_NE(throwLevel, nullptr);
    auto* throwData = throwLevel->GetComponent<LevelPrefabData>();
    EXPECT_EQ(throwData->bulletType, BulletType::Missile);
    ASSERT_NE(throwData->playerObject.get(), nullptr);
    EXPECT_EQ(throwData->playerObject->GetComponent<CharacterWithGrenadeController>()->levelSize,
              LevelSize::Medium);

    // A level without a character logs a warning and keeps going, so the template is still
    // instantiated with bulletType 1.
    LogCapture log;
    auto without = Templates::Parse(
        R"({"name": "Empty", "components": [{"type": "LevelPrefabData", "bulletType": 1}]})", "Levels/Empty");
    GameObject* empty = Templates::Instantiate(*without);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetComponent<LevelPrefabData>()->bulletType, BulletType::Grenade)
        << "the template's own kind stays";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "There is no player object assign in Level Prefab Data!"));
}

TEST_F(LevelPrefabDataTest, EveryRocketLevelSpawnsCleanWithAMissileThrower) {
    SceneLoading::Install(*runtime_);
    const GameModeData* rocket = GameModeDataManager::instance()->GetGameModeData(GameMode::Rocket);
    ASSERT_NE(rocket, nullptr);
    // Without this check an empty catalogue would skip the loop and pass.
    ASSERT_GT(rocket->OverallLevels(), 0);
    for (const LevelData& entry : rocket->levelsData) {
        const int id = entry.absoluteLevelId;
        // A new capture for each level ties an error line to the level that caused it.
        LogCapture log;
        GameObject* level = LevelsBuilder::SpawnLevel(GameMode::Rocket, id);
        ASSERT_NE(level, nullptr) << id;
        auto* data = level->GetComponent<LevelPrefabData>();
        ASSERT_NE(data, nullptr) << id;
        ASSERT_NE(data->playerObject.get(), nullptr) << id;
        EXPECT_EQ(data->bulletType, BulletType::Missile) << id;
        auto* thrower = data->playerObject->GetComponent<CharacterWithGrenadeController>();
        ASSERT_NE(thrower, nullptr) << id;
        EXPECT_EQ(thrower->levelSize, data->levelSize) << id;
        int enemies = 0;
        // Counts direct children whose name starts with "Enemy"; rfind with position 0 tests the
        // prefix, so "Enemy2" counts and "BigEnemy" does not.
        for (Transform* child : level->transform().children())
            if (child->gameObject().name.rfind("Enemy", 0) == 0) ++enemies;
        EXPECT_GE(enemies, 1) << id;
        for (const LogLine& line : log.Lines())
            EXPECT_NE(line.level, LogLevel::Error) << "level " << id << ": " << line.text;
        // The level is removed at once so that its objects do not mix with those of the next one.
        runtime_->DestroyImmediate(level);
    }
}

TEST_F(LevelPrefabDataTest, EveryShippedLevelHasItsDataCharacterAndEnemies) {
    SceneLoading::Install(*runtime_);
    const CameraData cameras = CameraData::Load();
    // Indexed by the numeric value of LevelSize (Small 0, Medium 1, Large 2) to record which sizes
    // turned up.
    bool sizes[3] = {false, false, false};
    // Ids 1 to 20 are the levels of World 1; unlike the rocket test, this one does not walk the
    // whole catalogue.
    for (int id = 1; id <= 20; ++id) {
        LogCapture log;
        GameObject* level = LevelsBuilder::SpawnLevel(GameMode::Standard, id);
        ASSERT_NE(level, nullptr) << id;
        auto* data = level->GetComponent<LevelPrefabData>();
        ASSERT_NE(data, nullptr) << id;
        EXPECT_NE(data->playerObject.get(), nullptr) << id;
        EXPECT_EQ(data->bulletType, BulletType::RifleBullet) << id;
        // A level whose size has no camera entry could not be framed, so the level files and the
        // camera table are checked against each other.
        EXPECT_TRUE(cameras.GetCameraSize(data->levelSize).has_value()) << id;
        sizes[static_cast<int>(data->levelSize)] = true;
        int enemies = 0;
        for (Transform* child : level->transform().children())
            if (child->gameObject().name.rfind("Enemy", 0) == 0) ++enemies;
        EXPECT_GE(enemies, 1) << id;
        for (const LogLine& line : log.Lines())
            EXPECT_NE(line.level, LogLevel::Error) << "level " << id << ": " << line.text;
        runtime_->DestroyImmediate(level);
    }
    EXPECT_TRUE(sizes[0] && sizes[1] && sizes[2]) << "World 1 has levels of every size";
}

}  // namespace
