/*
 * Checks that the Escape key goes to the panel registered last and that destroyed panels are
 * forgotten. The panels count their calls, and keys reach the manager through a runtime tick. The
 * manager is a singleton, so the fixture resets the registry around each test to keep
 * registrations from carrying over.
 */
#include <gtest/gtest.h>

#include "menus/BackManager.h"

using namespace vk;

namespace {
struct Panel : Component, IBackAction {
    int backs = 0;
    void OnBackAction() override { ++backs; }
};

struct BackManagerTest : ::testing::Test {
    void SetUp() override { SingletonRegistry::ResetAll(); }
    void TearDown() override { SingletonRegistry::ResetAll(); }
};
}  // namespace

TEST_F(BackManagerTest, BackKeyReachesOnlyTheTopmostPanel) {
    Runtime runtime;
    auto* picker = runtime.CreateObject("picker")->AddComponent<Panel>();
    auto* prize = runtime.CreateObject("prize")->AddComponent<Panel>();
    BackManager* back = BackManager::instance();
    EXPECT_TRUE(back->RegisterObject(picker));
    EXPECT_TRUE(back->RegisterObject(prize));
    EXPECT_FALSE(back->RegisterObject(prize)) << "registering twice has no effect";
    // The key is only queued here; the tick below delivers it.
    runtime.input().InjectKey("Escape");
    runtime.Tick(0.02f);
    EXPECT_EQ(prize->backs, 1);
    EXPECT_EQ(picker->backs, 0);
    EXPECT_EQ(back->Count(), 2u) << "the dispatcher does not unregister the panel it called";
    EXPECT_TRUE(back->UnregisterObject(prize));
    EXPECT_FALSE(back->UnregisterObject(prize));
}

TEST_F(BackManagerTest, DestroyedPanelsAreDroppedAndTheKeyDoesNothingElse) {
    Runtime runtime;
    auto* a = runtime.CreateObject("a")->AddComponent<Panel>();
    auto* b = runtime.CreateObject("b")->AddComponent<Panel>();
    BackManager* back = BackManager::instance();
    back->RegisterObject(a);
    back->RegisterObject(b);
    // The panels are destroyed without being unregistered, so the manager itself has to notice
    // that they are gone.
    runtime.Destroy(&a->gameObject());
    runtime.Destroy(&b->gameObject());
    runtime.Tick(0.02f);
    // False means that no panel took the action.
    EXPECT_FALSE(back->Dispatch());
    EXPECT_EQ(back->Count(), 0u);
}
