/*
 * Checks how a panel's single progress value drives its alpha, position, scale, canvas and input,
 * and how fades move that value over time. MakePanel builds a panel while it is inactive, lets the
 * test configure it and then wakes it. Some tests set the progress directly; the others start a
 * fade and let Seconds run frames so that the tweener advances it. The fixture's pointers refer to
 * the panel made last.
 */
#include <gtest/gtest.h>

#include "menus/CanvasPanelAnimation.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace vk;

namespace {

// A panel as its templates build it: a canvas with its group, a content rectangle, and an inner
// group (a button row) that follows the panel's alpha.
struct CanvasPanelAnimationTest : test::UIFixture {
    // The runtime owns the tweener; this is a reference to it. The fades depend on it being there.
    Tweener& tweener = runtime.Add(std::make_unique<Tweener>());
    GameObject* panelObject = nullptr;
    CanvasGroup* group = nullptr;
    CanvasGroup* inner = nullptr;
    RectTransform* content = nullptr;
    Canvas* canvas = nullptr;

    // The callback runs before the panel wakes, which is the point where visibleOnStart takes
    // effect; setting that field on the returned panel would come too late. Calling this again
    // overwrites the fixture's pointers.
    CanvasPanelAnimation* MakePanel(std::function<void(CanvasPanelAnimation&)> configure = {}) {
        panelObject = MakeCanvas("Panel");
        panelObject->SetActive(false);  // configured before it wakes, as a template is
        canvas = panelObject->GetComponent<Canvas>();
        group = panelObject->AddComponent<CanvasGroup>();
        content = MakeRect("Content", panelObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
        inner = MakeRect("Buttons", &content->gameObject(), {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 50}, {400, 100})
                    ->gameObject()
                    .AddComponent<CanvasGroup>();
        auto* panel = panelObject->AddComponent<CanvasPanelAnimation>();
        panel->content = Ref<RectTransform>::From(content);
        // From -800 to 100 is a span of 900 units, which the expected positions in the tests are
        // worked out from.
        panel->hidedAnchoredPosition = {0, -800};
        panel->visibleAnchoredPosition = {0, 100};
        if (configure) configure(*panel);
        panelObject->SetActive(true);
        return panel;
    }
    void Seconds(float s, float dt = 0.05f) {
        // The small tolerance keeps rounding in the running sum from adding a frame: 0.1 s at 0.05
        // s a frame gives two frames.
        for (float t = 0; t < s - 1e-4f; t += dt) Frame(dt);
    }
};

}  // namespace

TEST_F(CanvasPanelAnimationTest, ProgressDrivesAlphaPositionScaleAndCanvas) {
    CanvasPanelAnimation* panel = MakePanel();
    EXPECT_EQ(panel->animationProgress, 0.0f) << "hidden unless visibleOnStart";
    EXPECT_FALSE(canvas->enabled()) << "a hidden panel keeps its canvas off";
    EXPECT_FALSE(panel->Visible());
    // The one entry is the button row's group; the panel's own group is not counted among its
    // children.
    ASSERT_EQ(panel->childsGroups.size(), 1u);

    panel->SetAnimationProgress(0.5f);
    EXPECT_EQ(group->alpha, 0.5f);
    EXPECT_EQ(inner->alpha, 0.5f) << "groups below take the panel's alpha";
    // -800 + 0.5 * 900 = -350. The scale runs from 0.7 to 1, so halfway is 0.7 + 0.5 * 0.3 = 0.85.
    EXPECT_EQ(content->anchoredPosition(), (Vector2{0, -350}));
    EXPECT_NEAR(content->transform().localScale().x, 0.85f, 1e-6f);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_TRUE(panel->Visible());

    // Alpha is clamped to 1, but position and scale follow the overshoot: -800 + 1.2 * 900 = 280
    // and 0.7 + 1.2 * 0.3 = 1.06.
    panel->SetAnimationProgress(1.2f);  // an overshooting curve goes past the ends
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 280.0f, 1e-3f);
    EXPECT_NEAR(content->transform().localScale().x, 1.06f, 1e-5f);

    // Below zero counts as hidden: alpha stops at 0 and the canvas goes off.
    panel->SetAnimationProgress(-0.1f);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(canvas->enabled());
}

TEST_F(CanvasPanelAnimationTest, TakesInputOnlyWhenFullyShown) {
    CanvasPanelAnimation* panel = MakePanel();
    int shown = 0;
    panel->OnPanelShow.Register(this, "shown", [&] { ++shown; });
    // 0.999 shows that being nearly there is not enough, so a half-shown panel cannot be clicked.
    for (float p : {0.0f, 0.5f, 0.999f}) {
        SCOPED_TRACE(p);
        panel->SetAnimationProgress(p);
        EXPECT_FALSE(panel->Interactable());
        EXPECT_FALSE(group->interactable);
    }
    EXPECT_EQ(shown, 0);
    panel->SetAnimationProgress(1.0f);
    EXPECT_TRUE(panel->Interactable());
    EXPECT_EQ(shown, 1);
    // Input can be switched off by hand while the panel stays fully shown.
    panel->SetInteractable(false);
    EXPECT_FALSE(group->interactable);
}

// Alpha is progress times the scale, clamped to 1: 0.3 * 2 = 0.6, and 0.8 * 2 = 1.6 becomes 1.
// Input still depends on the progress itself.
TEST_F(CanvasPanelAnimationTest, AlphaScaleReachesFullAlphaEarly) {
    CanvasPanelAnimation* panel = MakePanel([](CanvasPanelAnimation& p) { p.alphaAnimationScale = 2.0f; });
    panel->SetAnimationProgress(0.3f);
    EXPECT_NEAR(group->alpha, 0.6f, 1e-6f);
    panel->SetAnimationProgress(0.8f);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(group->interactable) << "full alpha is not fully shown";
}

// No frame is run here: waking the panel is enough to put it in its final state.
TEST_F(CanvasPanelAnimationTest, VisibleOnStartShowsAtOnce) {
    CanvasPanelAnimation* panel = MakePanel([](CanvasPanelAnimation& p) { p.visibleOnStart = true; });
    EXPECT_EQ(panel->animationProgress, 1.0f);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_TRUE(group->interactable);
    EXPECT_EQ(content->anchoredPosition(), (Vector2{0, 100}));
}

TEST_F(CanvasPanelAnimationTest, FadeInWaitsItsDelayThenTakesItsTime) {
    CanvasPanelAnimation* panel = MakePanel();
    int shown = 0;
    panel->OnPanelShow.Register(this, "shown", [&] { ++shown; });
    panel->FadeIn();
    Seconds(0.1f);
    EXPECT_EQ(panel->animationProgress, 0.0f) << "0.1 s of delay";
    // 0.3 s in total, less 0.1 s of delay, leaves 0.2 s of the 0.35 s fade, or about 0.571.
    Seconds(0.2f);
    EXPECT_NEAR(panel->animationProgress, 0.2f / 0.35f, 1e-3f) << "linear by default";
    // Now 0.4 s past the delay, more than the 0.35 s the fade takes, so it has ended and reported
    // once.
    Seconds(0.2f);
    EXPECT_EQ(panel->animationProgress, 1.0f);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(group->interactable);
}

TEST_F(CanvasPanelAnimationTest, IgnoreTimeScaleRunsInRealTime) {
    CanvasPanelAnimation* panel = MakePanel([](CanvasPanelAnimation& p) { p.ignoreTimeScale = true; });
    // Stops game time for both panels below; only the first one ignores it.
    runtime.time().timeScale = 0.0f;
    panel->FadeIn();
    Seconds(0.5f);
    EXPECT_EQ(panel->animationProgress, 1.0f);

    CanvasPanelAnimation* paused = MakePanel();
    paused->FadeIn();
    Seconds(0.5f);
    EXPECT_EQ(paused->animationProgress, 0.0f) << "game time stands still";
}

TEST_F(CanvasPanelAnimationTest, FadeOutTurnsBackFromWhereverTheFadeInGot) {
    CanvasPanelAnimation* panel = MakePanel();
    panel->FadeIn();
    // 0.15 s into the 0.35 s fade, so the progress is about 0.43, well clear of either end.
    Seconds(0.25f);
    float reached = panel->animationProgress;
    ASSERT_GT(reached, 0.2f);
    panel->FadeOut();
    float last = reached;
    for (int i = 0; i < 12; ++i) {
        Frame(0.05f);
        // Equal values are allowed, so a frame in which the fade-out has not moved yet passes. A
        // fade-in still running would raise the value and fail.
        EXPECT_LE(panel->animationProgress, last) << "the fade-in no longer pulls it up";
        last = panel->animationProgress;
    }
    EXPECT_EQ(panel->animationProgress, 0.0f);
    EXPECT_FALSE(canvas->enabled());
}

TEST_F(CanvasPanelAnimationTest, FadeOutWithDestroyOnHideReportsThenGoes) {
    CanvasPanelAnimation* panel = MakePanel([](CanvasPanelAnimation& p) {
        p.destroyOnHide = true;
        p.visibleOnStart = true;
    });
    // A Ref turns false once its object is destroyed, so it can be tested after the panel is gone,
    // when the raw pointers must not be used.
    Ref<GameObject> object = panelObject->ref();
    int hidden = 0;
    bool aliveWhenHidden = false;
    bool canvasOnWhenHidden = false;
    // The state is recorded inside the callback because afterwards there is no panel left to ask.
    panel->OnPanelHide.Register(this, "hidden", [&] {
        ++hidden;
        aliveWhenHidden = object && !object->isDestroyed();
        canvasOnWhenHidden = canvas->enabled();
    });
    panel->FadeOut();
    // Just short of the end: nothing is reported at 0.4 s, and the next 0.1 s finishes the fade.
    Seconds(0.4f);
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(object);
    Seconds(0.1f);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(aliveWhenHidden) << "OnPanelHide comes before the destruction";
    EXPECT_TRUE(canvasOnWhenHidden) << "a panel that destroys itself keeps its canvas on to the end";
    EXPECT_FALSE(object) << "destroyed at the end of that frame";
}

TEST_F(CanvasPanelAnimationTest, FadeOutWithoutDestroyOnHideKeepsThePanel) {
    CanvasPanelAnimation* panel = MakePanel([](CanvasPanelAnimation& p) { p.visibleOnStart = true; });
    int hidden = 0;
    panel->OnPanelHide.Register(this, "hidden", [&] { ++hidden; });
    panel->FadeOut();
    Seconds(0.6f);
    EXPECT_EQ(hidden, 1);
    // Hiding turns off the canvas, not the object, which is why the same panel can fade in again
    // below.
    EXPECT_TRUE(panelObject->activeSelf());
    EXPECT_FALSE(panelObject->isDestroyed());
    EXPECT_FALSE(canvas->enabled());
    panel->FadeIn();
    Seconds(0.6f);
    EXPECT_EQ(panel->animationProgress, 1.0f) << "and it can come back";
}
