/*
 * Plays a pop-up's show and hide animations in fixed frame steps and checks positions, sizes and
 * alphas at chosen moments. Build lays out a shade, a panel, its content and, if asked, an exit
 * button. SetStartingValues then stores that layout as the end state and hides it, so it has to
 * run before AppearPopUp, which brings the parts back in overlapping tweens. DisappearPopUp takes
 * them away again and destroys the object.
 */
#include <gtest/gtest.h>

#include "menus/PopUpPanelAnimator.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace vk;

namespace {

struct PopUpPanelAnimatorTest : test::UIFixture {
    // Initialised after the base fixture, so runtime exists by now and the Tweener is in place
    // before a test starts an animation.
    Tweener& tweener = runtime.Add(std::make_unique<Tweener>());
    PopUpPanelAnimator* popUp = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* content = nullptr;
    CanvasGroup* shade = nullptr;
    CanvasGroup* exitGroup = nullptr;
    RectTransform* exit = nullptr;

    // Without the exit button, exit and exitGroup stay null and the animator's exitButtonTransform
    // stays unset, so such a test must not read them.
    void Build(bool withExitButton) {
        GameObject* root = MakeCanvas("LootBoxPreview");
        RectTransform* background = MakeRect("Shadow", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        shade = background->gameObject().AddComponent<CanvasGroup>();
        panel = MakeRect("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {800, 900});
        content = MakeRect("Content", &panel->gameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {700, 640});
        popUp = root->AddComponent<PopUpPanelAnimator>();
        popUp->panelTransform = Ref<RectTransform>::From(panel);
        popUp->panelContentTransform = Ref<RectTransform>::From(content);
        popUp->backgroundTransform = Ref<RectTransform>::From(background);
        popUp->panelStartingPos = {0, -1500};
        if (withExitButton) {
            exit = MakeRect("Exit", &panel->gameObject(), {1, 1}, {1, 1}, {0, 0}, {120, 120});
            exitGroup = exit->gameObject().AddComponent<CanvasGroup>();
            popUp->exitButtonTransform = Ref<RectTransform>::From(exit);
        }
    }
    // The small tolerance absorbs rounding in the summed float steps, which could otherwise add a
    // frame: 0.15 s is three frames of 0.05.
    void Seconds(float s, float dt = 0.05f) {
        for (float t = 0; t < s - 1e-4f; t += dt) Frame(dt);
    }
};

}  // namespace

TEST_F(PopUpPanelAnimatorTest, StartingValuesRememberTheDesignedLayoutAndHideIt) {
    Build(true);
    popUp->SetStartingValues();
    EXPECT_EQ(popUp->panelFinishingPos, (Vector2{0, 120}));
    EXPECT_EQ(popUp->panelContentFinishingHeight, 640.0f);
    EXPECT_EQ(popUp->panelContentStartingHeight, 0.0f);
    EXPECT_EQ(panel->anchoredPosition(), (Vector2{0, -1500}));
    EXPECT_EQ(content->size().y, 0.0f);
    // Hiding folds the height alone; the width keeps its designed 700.
    EXPECT_EQ(content->size().x, 700.0f);
    EXPECT_EQ(shade->alpha, 0.0f);
    EXPECT_EQ(exitGroup->alpha, 0.0f);
}

TEST_F(PopUpPanelAnimatorTest, AppearsInItsOrder) {
    Build(true);
    popUp->SetStartingValues();
    popUp->AppearPopUp();
    Seconds(0.15f);
    EXPECT_NEAR(content->size().y, 0.0f, 1.0f) << "the content waits 0.15 s";
    EXPECT_EQ(exit->transform().localScale().x, 1.0f) << "untouched before its delay";
    EXPECT_EQ(exitGroup->alpha, 0.0f);
    // Now 0.3 s in, the shade stands at 0.3 / 0.5 = 0.6.
    Seconds(0.15f);
    EXPECT_EQ(panel->anchoredPosition(), (Vector2{0, 120})) << "the panel is in after 0.3 s";
    EXPECT_NEAR(shade->alpha, 0.6f, 1e-4f) << "linear over 0.5 s";
    // At 0.5 s the exit button is past its 0.4 s delay, so its alpha has begun to rise.
    Seconds(0.2f);
    EXPECT_GT(exitGroup->alpha, 0.0f);
    Seconds(0.3f);
    EXPECT_EQ(shade->alpha, 1.0f);
    EXPECT_EQ(content->size().y, 640.0f);
    EXPECT_EQ(exitGroup->alpha, 1.0f);
    EXPECT_EQ(exit->transform().localScale().x, 1.0f);
}

TEST_F(PopUpPanelAnimatorTest, ExitButtonShowsFullyAtHalfScale) {
    Build(true);
    popUp->SetStartingValues();
    popUp->AppearPopUp();
    // Sample the button while it pops: its alpha is twice its scale, up to 1.
    for (int i = 0; i < 16; ++i) {
        Frame(0.05f);
        float v = exit->transform().localScale().x;
        // Frames 0 to 7 end at 0.4 s. Until then the scale is 1 and the alpha 0, so the rule of
        // twice the scale does not hold yet.
        if (i < 8) continue;  // before its 0.4 s delay the button keeps the template's scale
        EXPECT_NEAR(exitGroup->alpha, std::clamp(2.0f * v, 0.0f, 1.0f), 1e-5f) << "scale " << v;
    }
}

TEST_F(PopUpPanelAnimatorTest, DisappearsAndIsDestroyedAfterPointSevenSeconds) {
    Build(true);
    popUp->SetStartingValues();
    popUp->AppearPopUp();
    // Lets the opening finish, so that the closing starts from the full layout and a shade of 1.
    Seconds(1.0f);
    Ref<GameObject> object = popUp->gameObject().ref();
    popUp->DisappearPopUp();
    Seconds(0.6f);
    EXPECT_TRUE(object);
    EXPECT_EQ(panel->anchoredPosition(), (Vector2{0, -1500}));
    EXPECT_EQ(content->size().y, 0.0f);
    EXPECT_EQ(exit->transform().localScale().x, 0.0f);
    // The shade fades evenly over the whole 0.7 s: 1 - 0.6 / 0.7 = 1/7. The other parts are
    // already away by now.
    EXPECT_NEAR(shade->alpha, 1.0f / 7.0f, 1e-3f);
    Seconds(0.15f);
    EXPECT_FALSE(object);
}

TEST_F(PopUpPanelAnimatorTest, ContentNeverTakesANegativeHeight) {
    Build(false);
    popUp->SetStartingValues();
    popUp->AppearPopUp();
    Seconds(1.0f);
    popUp->DisappearPopUp();
    // Twelve frames make 0.6 s, which stops short of the destruction at 0.7 s, so content can
    // still be read.
    for (int i = 0; i < 12; ++i) {
        Frame(0.05f);
        EXPECT_GE(content->size().y, 0.0f) << "the back curve overshoots past closed";
    }
}

TEST_F(PopUpPanelAnimatorTest, WithoutAnExitButtonTheRestStillPlays) {
    Build(false);
    popUp->SetStartingValues();
    popUp->AppearPopUp();
    Seconds(1.0f);
    EXPECT_EQ(panel->anchoredPosition(), (Vector2{0, 120}));
    EXPECT_EQ(content->size().y, 640.0f);
    EXPECT_EQ(shade->alpha, 1.0f);
    Ref<GameObject> object = popUp->gameObject().ref();
    popUp->DisappearPopUp();
    Seconds(0.75f);
    EXPECT_FALSE(object);
}
