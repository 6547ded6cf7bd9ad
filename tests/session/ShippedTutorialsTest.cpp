// The tutorials the game room ships: each belongs to a level that exists, only one per level, and
// each is a tutorial panel with its title, hint and a working OK.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "hud/TutorialController.h"
#include "hud/TutorialHand.h"
#include "levels/GameModeDataManager.h"
#include "levels/LevelsBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/data/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "session/GameController.h"
#include "session/LevelPrefabData.h"
#include "tests/hud/HudTestSupport.h"

using namespace vk;

namespace {

// Reads the entries from the scene template's JSON without loading the scene. A missing template
// gives an empty list, which the first test turns into a failure.
std::vector<TutorialData> ShippedTutorials() {
    std::vector<TutorialData> out;
    auto scene = Templates::Load("Scenes/GameRoom");
    if (!scene) return out;
    for (const auto& object : scene->json["objects"]) {
        if (object.value("name", "") != "GameController") continue;
        for (const auto& component : object["components"]) {
            if (component.value("type", "") != "GameController") continue;
            for (const auto& t : component["tutorials"]) {
                TutorialData data;
                // An absent field becomes 0 or an empty string, so an incomplete entry still
                // reaches the tests instead of being dropped.
                data.gameMode = static_cast<GameMode>(t.value("gameMode", 0));
                data.worldId = t.value("worldId", 0);
                data.levelId = t.value("levelId", 0);
                data.tutorialObject = t.value("tutorialObject", "");
                out.push_back(data);
            }
        }
    }
    return out;
}

// Matches on the world and level pair that tutorials are keyed by, not on absoluteLevelId. The
// result points into the mode's own level list, and is null when the mode has no data or no level
// matches.
const LevelData* FindLevel(GameMode mode, int worldId, int levelId) {
    const GameModeData* data = GameModeDataManager::instance()->GetGameModeData(mode);
    if (!data) return nullptr;
    for (const LevelData& level : data->levelsData)
        if (level.worldId == worldId && level.levelId == levelId) return &level;
    return nullptr;
}

using ShippedTutorialsTest = test::HudFixture;

}  // namespace

// Each panel is instantiated on its own, without its level. A failed ASSERT ends the whole loop,
// while a failed EXPECT lets the remaining tutorials be checked.
TEST_F(ShippedTutorialsTest, EachBelongsToARealLevelAndClosesOnOK) {
    const std::vector<TutorialData> tutorials = ShippedTutorials();
    ASSERT_FALSE(tutorials.empty());
    std::set<std::tuple<GameMode, int, int>> levels;
    for (const TutorialData& t : tutorials) {
        SCOPED_TRACE(t.tutorialObject);
        // `second` is false when the same mode, world and level are already in the set.
        EXPECT_TRUE(levels.emplace(t.gameMode, t.worldId, t.levelId).second) << "two tutorials for one level";
        EXPECT_NE(FindLevel(t.gameMode, t.worldId, t.levelId), nullptr)
            << GameModeName(t.gameMode) << " world " << t.worldId << " level " << t.levelId;

        GameObject* obj = Templates::Instantiate(t.tutorialObject);
        ASSERT_NE(obj, nullptr);
        // Taken while the object is alive, because `obj` can't be used to ask whether it still
        // exists after OK; the Ref reads as false once it is gone.
        Ref<GameObject> root = obj->ref();
        ASSERT_NE(obj->GetComponent<TutorialController>(), nullptr);
        // These paths, and the one to OKButton below, follow the template's child names, so
        // renaming a child there fails here.
        for (const char* path : {"Panel/Card/Banner/Title", "Panel/Card/Hint"}) {
            Transform* text = obj->transform().Find(path);
            ASSERT_NE(text, nullptr) << path;
            ASSERT_NE(text->gameObject().GetComponent<Text>(), nullptr) << path;
            EXPECT_FALSE(text->gameObject().GetComponent<Text>()->text.empty()) << path << " has no text";
        }
        // A hand that lost a reference would show a gesture with parts missing.
        for (TutorialHand* hand : runtime_->FindObjectsOfType<TutorialHand>(true)) {
            // A tutorial without a hand never gets here and passes.
            EXPECT_TRUE(hand->pressMark);
            for (const auto& shown : hand->shownWhileAiming) EXPECT_TRUE(shown);
            for (const auto& shown : hand->shownAfterRelease) EXPECT_TRUE(shown);
            for (const auto& hidden : hand->hiddenAfterRelease) EXPECT_TRUE(hidden);
        }
        Seconds(0.5f);
        Transform* ok = obj->transform().Find("Panel/Card/OKButton");
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(ok->gameObject().GetComponent<Button>(), nullptr);
        // Clicks through the component, with no screen position, so this covers what the button
        // does and not whether a finger can reach it.
        ok->gameObject().GetComponent<Button>()->Click();
        // Closing may take up to half a second; the panel need not vanish within the click itself.
        Seconds(0.5f);
        EXPECT_FALSE(root) << "OK closes it";
    }
}

// The first level of each kind of shot teaches its gesture.
TEST_F(ShippedTutorialsTest, TheFirstLevelOfEachShotKindHasATutorial) {
    const std::vector<TutorialData> tutorials = ShippedTutorials();
    for (GameMode mode : {GameMode::Standard, GameMode::Rocket}) {
        const GameModeData* data = GameModeDataManager::instance()->GetGameModeData(mode);
        ASSERT_NE(data, nullptr);
        // Starts afresh for each mode, so a kind used in both needs a tutorial in both.
        std::set<int> seen;
        for (const LevelData& level : data->levelsData) {
            // The shot kind is read from the level's prefab, so each level has to be spawned to
            // learn it.
            GameObject* spawned = LevelsBuilder::SpawnLevel(mode, level.absoluteLevelId);
            ASSERT_NE(spawned, nullptr);
            auto* prefab = spawned->GetComponent<LevelPrefabData>();
            ASSERT_NE(prefab, nullptr);
            const int kind = static_cast<int>(prefab->bulletType);
            // `kind` is already copied, so the prefab can go; the frame after it lets the
            // destruction happen before the next level spawns.
            runtime_->Destroy(spawned);
            Frames(1);
            // Only the first level of a kind, in catalogue order, goes on: with kinds 0, 0, 1, 0
            // the first and third levels are checked.
            if (!seen.insert(kind).second) continue;
            SCOPED_TRACE(std::string(GameModeName(mode)) + " level " + std::to_string(level.levelId) +
                         " of world " + std::to_string(level.worldId));
            bool found = false;
            for (const TutorialData& t : tutorials)
                found |= t.gameMode == mode && t.worldId == level.worldId && t.levelId == level.levelId;
            EXPECT_TRUE(found) << "the first level with shot kind " << kind << " has no tutorial";
        }
        // With an empty catalogue the loop would check nothing and the test would pass.
        EXPECT_FALSE(seen.empty());
    }
}
