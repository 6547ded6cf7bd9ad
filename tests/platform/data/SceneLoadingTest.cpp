/*
 * Loads scenes by name through a Runtime and checks what is replaced, what survives and what is
 * logged. The fixture calls SceneLoading::Install before a scene is requested and records active
 * scene changes as "from -> to" strings. LoadScene only queues the change; FlushSceneLoad or the
 * end of a Tick carries it out.
 */
#include <gtest/gtest.h>

#include "platform/core/Camera.h"
#include "platform/data/SceneLoading.h"
#include "tests/platform/data/TemplateTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {
struct SceneLoadingTest : TemplateFixture {
    SceneLoadingTest() {
        SceneLoading::Install(runtime);
        runtime.AddActiveSceneChangedListener([this](const std::string& from, const std::string& to) {
            changes.push_back(from + " -> " + to);
        });
    }
    std::vector<std::string> changes;
};
}  // namespace

TEST_F(SceneLoadingTest, LoadReplacesTheSceneAndKeepsPersistentObjects) {
    GameObject* keeper = runtime.CreateObject("Keeper");
    keeper->MarkPersistent();

    runtime.LoadScene("First");
    EXPECT_TRUE(runtime.sceneLoadPending());
    runtime.FlushSceneLoad();
    EXPECT_EQ(runtime.activeSceneName(), "First");
    GameObject* camera = runtime.Find("Main Camera");
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->GetComponent<Camera>()->orthographicSize, 7.5f);
    GameObject* enemy = runtime.Find("Enemy");
    ASSERT_TRUE(enemy);
    EXPECT_EQ(enemy->transform().position(), Vector2(3, 4));
    auto* spawner = runtime.Find("Spawner")->GetComponent<TplMover>();
    EXPECT_EQ(spawner->target.get(), enemy) << "an id on a placed template names its root";
    // Kept as a Ref because the spawner goes away with its scene: the handle then tests false,
    // where a raw pointer would dangle.
    Ref<GameObject> oldSpawner = spawner->gameObject().ref();

    // During a frame the change waits for the frame's end.
    runtime.LoadScene("Second");
    runtime.Tick(0.02f);
    EXPECT_EQ(runtime.activeSceneName(), "Second");
    EXPECT_FALSE(oldSpawner);
    EXPECT_EQ(runtime.Find("Enemy"), nullptr);
    ASSERT_TRUE(runtime.Find("Menu"));
    EXPECT_EQ(runtime.Find("Menu")->GetComponent<TplBody>()->mass, 1.5f);
    EXPECT_EQ(runtime.Find("Keeper"), keeper);
    // The first change starts from an empty name, as no scene was active before it.
    EXPECT_EQ(changes, (std::vector<std::string>{" -> First", "First -> Second"}));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SceneLoadingTest, MissingOrWrongSceneFilesAreLogged) {
    struct Case {
        const char* name;
        const char* why;  // logged before the runtime's own line, if anything
    };
    const Case cases[] = {
        {"Nope", nullptr},
        {"NotAScene", "Scenes/NotAScene: not a scene file (it has no \"objects\" list)"},
        {"../Prefabs/Enemy", nullptr},  // resource paths cannot climb out of the roots
    };
    for (const Case& c : cases) {
        log.Clear();
        runtime.LoadScene(c.name);
        runtime.FlushSceneLoad();
        std::vector<std::string> expected;
        if (c.why) expected.push_back(c.why);
        // The runtime's own line comes last in each case. So "Nope" gives one error and
        // "NotAScene" two, the reason first.
        expected.push_back(std::string("Scene '") + c.name + "' could not be loaded");
        EXPECT_EQ(Errors(), expected) << c.name;
        // Checked after each failed load: no half-built objects may stay behind.
        EXPECT_EQ(runtime.Objects().size(), 0u) << c.name;
    }
}
