/*
 * Folds and unfolds a panel between two sizes and checks its size and foldProgress along the way.
 * Progress 0 is the folded size and 1 the unfolded one; UnfoldPanel and FoldPanel animate it, and
 * SetFold applies a value directly. SetUp sets both sizes and runs one frame, after which the
 * tests expect a folded panel.
 */
#include <gtest/gtest.h>

#include "menus/UI_FoldoutPanel.h"
#include "platform/tween/Tweener.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace vk;

namespace {

struct UI_FoldoutPanelTest : test::UIFixture {
    Tweener& tweener = runtime.Add(std::make_unique<Tweener>());
    UI_FoldoutPanel* fold = nullptr;
    RectTransform* rect = nullptr;

    void SetUp() override {
        GameObject* canvas = MakeCanvas("Canvas");
        // Matches neither size, so finding 200 by 80 later shows that the panel folded itself.
        rect = MakeRect("Foldout", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 500});
        fold = rect->gameObject().AddComponent<UI_FoldoutPanel>();
        fold->foldRectTransform = Ref<RectTransform>::From(rect);
        fold->FoldedPanelSize = {200, 80};
        fold->UnfoldedPanelSize = {600, 480};
        Frame();
    }
    void Seconds(float s, float dt = 0.05f) {
        for (float t = 0; t < s - 1e-4f; t += dt) Frame(dt);
    }
};

}  // namespace

TEST_F(UI_FoldoutPanelTest, StartsFoldedAndUnfoldsWithAnOvershoot) {
    EXPECT_EQ(rect->size(), (Vector2{200, 80}));
    EXPECT_FALSE(fold->IsUnfolded());
    fold->UnfoldPanel();
    float widest = 0.0f;
    // The overshoot is gone by the last frame, so the widest size is gathered on the way.
    for (int i = 0; i < 8; ++i) {
        Frame(0.05f);
        widest = std::max(widest, rect->size().x);
    }
    EXPECT_GT(widest, 600.0f) << "the back curve passes the unfolded size";
    EXPECT_EQ(rect->size(), (Vector2{600, 480}));
    EXPECT_TRUE(fold->IsUnfolded());
}

TEST_F(UI_FoldoutPanelTest, RunsInRealTime) {
    // Scaled time stands still, yet both directions must finish within 0.35 s.
    runtime.time().timeScale = 0.0f;
    fold->UnfoldPanel();
    Seconds(0.35f);
    EXPECT_TRUE(fold->IsUnfolded());
    fold->FoldPanel();
    Seconds(0.35f);
    EXPECT_EQ(fold->foldProgress, 0.0f);
    EXPECT_EQ(rect->size(), (Vector2{200, 80}));
}

TEST_F(UI_FoldoutPanelTest, UnfoldOnlyFromFoldedFoldFromAnywhereElse) {
    fold->FoldPanel();  // already folded: nothing to do
    Seconds(0.35f);
    EXPECT_EQ(fold->foldProgress, 0.0f);

    fold->UnfoldPanel();
    Seconds(0.1f);
    float midway = fold->foldProgress;
    ASSERT_GT(midway, 0.0f);
    fold->UnfoldPanel();  // not folded any more: ignored
    fold->FoldPanel();    // folding mid-way takes over
    // Half a second outlasts either animation, so an unfolding left running would push the
    // progress above midway here.
    for (int i = 0; i < 10; ++i) {
        Frame(0.05f);
        EXPECT_LE(fold->foldProgress, midway + 1e-6f) << "it only goes back from where it was";
    }
    EXPECT_EQ(fold->foldProgress, 0.0f) << "the unfolding does not pull it back open";
    EXPECT_EQ(rect->size(), (Vector2{200, 80}));
}

// Both sides grow by 400 from folded to unfolded, so 1.1 gives 200 + 440 = 640 and 80 + 440 = 520,
// past the unfolded size. Below zero each side stops at 0.
TEST_F(UI_FoldoutPanelTest, SetFoldIsUnclampedButNeverNegative) {
    fold->SetFold(1.1f);
    EXPECT_NEAR(rect->size().x, 640.0f, 1e-3f);
    EXPECT_NEAR(rect->size().y, 520.0f, 1e-3f);
    fold->SetFold(-0.6f);
    EXPECT_EQ(rect->size(), (Vector2{0, 0})) << "200 - 240 and 80 - 240 would be negative";
    fold->SetFold(0.5f);
    EXPECT_EQ(rect->size(), (Vector2{400, 280}));
}
