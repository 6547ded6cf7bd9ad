/*
 * Drives a vertical ScrollRect with simulated pointer and wheel input and reads back the content's
 * anchored y. The fixture builds one canvas, viewport and list per test; each gesture is a series
 * of injected events with a frame after each, and Settle runs idle frames so that inertia or the
 * spring can finish. Tests switch inertia off where they need exact positions. Beyond movement,
 * they cover who owns a press when a button sits inside the list, and when value changes are
 * reported.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UISystem.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

// A 400 x 600 viewport at screen (70, 180) holding a 1500-tall list pinned to its top.
struct ScrollView : UIFixture {
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    // Middle of the viewport on screen: 70 + 400 / 2 and 180 + 600 / 2.
    const Vector2 centre{270, 480};

    void SetUp() override {
        GameObject* canvas = MakeCanvas("Canvas");
        view = MakeRect("View", canvas, {0, 0}, {0, 0}, {0, 0}, {70, 180}, {400, 600});
        view->gameObject().AddComponent<Image>();
        // Both anchors and pivot sit at the viewport's top edge, so y 0 shows the top of the list
        // and y 900 (1500 - 600) its bottom. The expected positions below rest on this.
        content = MakeRect("Content", &view->gameObject(), {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 1500});
        scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->content = Ref<RectTransform>::From(content);
        Frame();
    }
    float y() const { return content->anchoredPosition().y; }
    // Press at `from`, cross the drag threshold, then move by `by` in `steps` frames.
    void Drag(Vector2 from, Vector2 by, int steps = 4, bool release = true) {
        // The first 10-pixel move is used up by the threshold, so the content travels by the given
        // amount and not by that plus 10. For (0, 200) in 4 steps the finger then moves 50 per
        // frame. The release is at the last move's point and adds no travel.
        Down(from);
        Move(from + Vector2{0, by.y > 0 ? 10.0f : -10.0f});
        for (int i = 1; i <= steps; ++i)
            Move(from + Vector2{0, by.y > 0 ? 10.0f : -10.0f} + by * (float(i) / steps));
        if (release) Up(from + Vector2{0, by.y > 0 ? 10.0f : -10.0f} + by);
    }
    // At the default frame time of 1/60 second, 240 frames are four seconds.
    void Settle(int frames = 240) {
        for (int i = 0; i < frames; ++i) Frame();
    }
};

TEST_F(ScrollView, TheViewportClipsAndDraggingMovesTheContent) {
    // SetUp adds no mask itself, so this one came with the ScrollRect.
    EXPECT_TRUE(view->gameObject().GetComponent<RectMask2D>());
    scroll->inertia = false;
    Drag(centre, {0, 200});
    EXPECT_NEAR(y(), 200.0f, 0.01f) << "the finger's travel after the threshold";
    Settle(10);
    EXPECT_NEAR(y(), 200.0f, 0.01f) << "no inertia: it stays where it was let go";
}

TEST_F(ScrollView, NormalisedPositionRunsFromTopOneToBottomZero) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    // Over the 900 units of travel the value is 1 - y / 900, so 0 is the bottom end and 0.5 is y
    // 450.
    EXPECT_NEAR(y(), 900.0f, 0.01f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(y(), 450.0f, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    // Pulled past the top it reads above 1.
    content->SetAnchoredPosition({0, -60});
    EXPECT_GT(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollView, ClampedContentNeverLeavesItsBounds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->SetVerticalNormalizedPosition(0.0f);
    Down({270, 300});
    Move({270, 310});
    // The finger goes 590 further up with the content already at its end; without the clamp y
    // would reach 1490.
    Move({270, 900});
    EXPECT_NEAR(y(), 900.0f, 0.01f) << "the bottom end holds during the drag";
    Up({270, 900});
    Settle(30);
    EXPECT_NEAR(y(), 900.0f, 0.01f);
    // The finger ends far below the screen and outside the viewport. The drag still follows it,
    // and 900 - 1400 is held at 0.
    Drag({270, 700}, {0, -1400});
    EXPECT_NEAR(y(), 0.0f, 0.01f) << "and so does the top";
    Settle(60);
    EXPECT_NEAR(y(), 0.0f, 0.01f);
}

TEST_F(ScrollView, ElasticEndsGiveLessThanTheFingerAndSpringBack) {
    scroll->inertia = false;
    Drag({270, 700}, {0, -300}, 4, false);
    EXPECT_LT(y(), 0.0f);
    EXPECT_GT(y(), -300.0f) << "pulled past the top, the content lags the finger";
    const float pulled = y();
    // The held drag ended at 700 - 10 - 300 = 390, so releasing there adds no movement and pulled
    // stays the right value to compare with.
    Up({270, 390});
    Settle(5);
    EXPECT_GT(y(), pulled);
    Settle(120);
    EXPECT_NEAR(y(), 0.0f, 0.5f);
    // An exact comparison: the spring must come to a full stop, not just slow down. It runs even
    // though inertia is off.
    EXPECT_EQ(scroll->velocity, (Vector2{0, 0}));
}

TEST_F(ScrollView, InertiaGlidesOnAndStops) {
    // Three frames of 100 pixels each give the content speed at the moment of release.
    Drag(centre, {0, 300}, 3);
    const float released = y();
    EXPECT_GT(scroll->velocity.y, 0.0f);
    Settle(20);
    EXPECT_GT(y(), released + 1.0f) << "still moving after release";
    Settle(600);
    EXPECT_EQ(scroll->velocity, (Vector2{0, 0}));
    EXPECT_LE(y(), 900.0f + 0.5f) << "it came to rest inside the bounds";

    // A finger laid on gliding content stops it.
    scroll->SetVerticalNormalizedPosition(1.0f);
    Drag(centre, {0, 300}, 3);
    Down(centre);
    EXPECT_EQ(scroll->velocity, (Vector2{0, 0}));
    Up(centre);
}

TEST_F(ScrollView, ButtonsInTheListClickOnATapButNotOnADrag) {
    RectTransform* item =
        MakeRect("Item", &content->gameObject(), {.5f, 1}, {.5f, 1}, {.5f, 1}, {0, -200}, {300, 100});
    item->gameObject().AddComponent<Image>();
    auto* button = item->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frame();
    // The viewport's top is at 780 and the item hangs 200 below it, covering y 480 to 580; 530 is
    // its middle.
    const Vector2 onItem{270, 780 - 250};
    // The viewport has an image too. If that one were hit, the click counts below would say
    // nothing about the button.
    ASSERT_EQ(UISystem::Of(runtime).Raycast(onItem), item->gameObject().GetComponent<Image>());
    Tap(onItem);
    EXPECT_EQ(clicks, 1);
    scroll->inertia = false;
    Down(onItem);
    // 40 pixels is past the threshold, so the view takes over the drag and the button loses its
    // press. That is why releasing over the button later gives no second click.
    Move(onItem + Vector2{0, 40});
    Move(onItem);  // back over the button, but the view has the pointer now
    EXPECT_EQ(UISystem::Of(runtime).dragComponent(), scroll);
    EXPECT_EQ(UISystem::Of(runtime).pressedComponent(), nullptr);
    EXPECT_LT(y(), 0.0f) << "the list was pulled down past its top";
    Up(onItem);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollView, ValueChangesAreReportedForDragsAndCodeMoves) {
    std::vector<float> reports;
    scroll->onValueChanged.AddListener([&](const EventArg& a) { reports.push_back(a.AsFloat()); });
    Settle(3);
    EXPECT_TRUE(reports.empty()) << "nothing moved";
    scroll->SetVerticalNormalizedPosition(0.5f);
    // A move made by code is reported once, in the next frame.
    Frame();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0], 0.5f, 1e-4f);
    scroll->inertia = false;
    Drag(centre, {0, 90}, 3);
    // One report from the code move and at least one for each of the three drag steps. The drag
    // ends at y 540, which reads as 0.4.
    EXPECT_GE(reports.size(), 4u);
    EXPECT_LT(reports.back(), 0.5f);
}

TEST_F(ScrollView, ADragCanRestartUnderAFingerThatIsStillDown) {
    scroll->inertia = false;
    // Without bounds, neither the spring nor a clamp can alter the positions checked here.
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    Drag(centre, {0, 100}, 2, false);
    EXPECT_NEAR(y(), 100.0f, 0.01f);
    // Code rearranges the list under the finger and takes the drag over from here.
    content->SetAnchoredPosition({0, 600});
    EXPECT_TRUE(scroll->BeginDragAtPointer());
    Move(centre + Vector2{0, 160});
    // The finger was at centre + 110 when the drag restarted and is now at centre + 160, so the
    // content moves 50 on from 600.
    EXPECT_NEAR(y(), 650.0f, 0.01f);
    Up(centre + Vector2{0, 160});
    EXPECT_FALSE(scroll->BeginDragAtPointer()) << "no press is held";
}

}  // namespace

TEST_F(ScrollView, TheMouseWheelScrollsTheViewUnderThePointer) {
    scroll->scrollSensitivity = 100.0f;
    const auto wheel = [this](Vector2 at, float notches) {
        // The pointer is placed before the notches are injected, since its position decides which
        // view gets the wheel.
        runtime.input().InjectPointerMove(at);
        runtime.input().InjectScroll({0, notches});
        Frame();
    };
    wheel(centre, -2.0f);
    EXPECT_NEAR(y(), 200.0f, 0.01f) << "turning towards the player shows what lies below";
    wheel(centre, 1.0f);
    EXPECT_NEAR(y(), 100.0f, 0.01f);
    // The viewport begins at (70, 180), so this point lies outside it.
    wheel({20, 20}, -3.0f);
    EXPECT_NEAR(y(), 100.0f, 0.01f) << "a wheel outside the view leaves it alone";

    // Past the top the elastic view comes back, as after a drag; a clamped one stops at the end.
    wheel(centre, 4.0f);
    EXPECT_GT(scroll->verticalNormalizedPosition(), 1.0f);
    Settle();
    EXPECT_NEAR(y(), 0.0f, 0.5f);
    scroll->movementType = ScrollRect::MovementType::Clamped;
    wheel(centre, 4.0f);
    EXPECT_NEAR(y(), 0.0f, 0.01f);
}
