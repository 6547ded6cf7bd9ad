/*
 * Builds UI rectangles under a canvas, runs a frame, and compares the resulting screen-pixel
 * rectangles with numbers worked out by hand from anchors, pivot, anchored position and size
 * delta. Input goes through the RectTransform setters or straight into the Transform; results come
 * back through ScreenRect, world corners or the anchored values. Screen size is static state
 * shared by the tests, so the fixture resets it around each one. Where a check follows a change
 * without a Frame call, the getter itself has to be up to date before the next layout pass.
 */
#include <gtest/gtest.h>

#include "platform/data/Templates.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

// One row of layout input with its result. In expected, x and y are the bottom-left corner and y
// grows upwards: the corner button on 540 x 960 has its pivot at (530, 940), and taking off its
// 100 x 50 size gives (430, 890).
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    int screenW, screenH;
    Rect expected;  // screen pixels
};

struct RectLayout : UIFixture {};

TEST_F(RectLayout, AnchorsPivotAndSizeOnSeveralScreens) {
    // Size delta is added to the span between the anchors. With a margin of (-40, -60) on 540 x
    // 960 the element is 500 x 900, and its centred pivot leaves 20 and 30 on each side. In the
    // right-half case the anchors span 270 to 540, and the right-edge pivot moved by -5 puts the
    // left edge at 265.
    const LayoutCase cases[] = {
        {"centred block",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 100},
         540,
         960,
         {220, 430, 100, 100}},
        {"centred block, tall phone",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 100},
         1080,
         2340,
         {490, 1120, 100, 100}},
        {"top-right corner button",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         540,
         960,
         {430, 890, 100, 50}},
        {"top-right corner button, tall phone",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         1080,
         2340,
         {970, 2270, 100, 50}},
        {"pivot at the bottom-left",
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {10, 10},
         {40, 20},
         540,
         960,
         {280, 490, 40, 20}},
        {"full screen with a margin",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-40, -60},
         540,
         960,
         {20, 30, 500, 900}},
        {"full screen with a margin, tablet",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-40, -60},
         1536,
         2048,
         {20, 30, 1496, 1988}},
        {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 200}, 720, 1280, {0, 30, 720, 200}},
        {"right half, off-centre pivot",
         {.5f, 0},
         {1, 1},
         {1, 1},
         {-5, 0},
         {0, 0},
         540,
         960,
         {265, 0, 270, 960}},
    };
    GameObject* canvas = MakeCanvas("Canvas");
    // The same element serves all the rows, so each pass must set all five layout values, or one
    // row would inherit leftovers from the row before.
    RectTransform* rt = MakeRect("Element", canvas, {.5f, .5f}, {.5f, .5f}, {0, 0}, {1, 1});
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.screenW, c.screenH);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.position);
        rt->SetSizeDelta(c.sizeDelta);
        Frame();
        EXPECT_TRUE(RectNear(rt->ScreenRect(), c.expected));
        // A root canvas puts world space on screen pixels, so the Transform agrees.
        Vector2 corners[4];
        rt->GetWorldCorners(corners);
        // Corner 0 is the bottom-left and corner 2 the top-right, so these two checks cover the
        // left edge and the top edge.
        EXPECT_NEAR(corners[0].x, c.expected.x, 0.01f);
        EXPECT_NEAR(corners[2].y, c.expected.y + c.expected.height, 0.01f);
    }
}

TEST_F(RectLayout, ChildrenFollowAScreenResizeWithoutBeingTouched) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -100});
    // The panel covers 50 to 490 across and 50 to 910 up. The label's top-left pivot hangs 10 in
    // and 10 down from the panel's top-left corner, at (60, 900), so its bottom edge is at 870.
    RectTransform* label =
        MakeRect("Label", &panel->gameObject(), {0, 1}, {0, 1}, {0, 1}, {10, -10}, {80, 30});
    Frame();
    EXPECT_TRUE(RectNear(label->ScreenRect(), {60, 960 - 50 - 10 - 30, 80, 30}));
    const Vector2 before = label->transform().position();

    // Only the screen changes here. The new size has to reach the label through canvas and panel
    // in a single frame, taking its pivot from y 900 to 2280.
    Screen::SetSize(1080, 2340);
    Frame();
    EXPECT_TRUE(RectNear(panel->ScreenRect(), {50, 50, 980, 2240}));
    EXPECT_TRUE(RectNear(label->ScreenRect(), {60, 2340 - 50 - 10 - 30, 80, 30}));
    EXPECT_NE(label->transform().position(), before) << "the layout pass moved the Transform";
    EXPECT_EQ(label->anchoredPosition(), (Vector2{10, -10})) << "anchored values do not change";
}

TEST_F(RectLayout, CanvasScalerShrinksCanvasUnits) {
    GameObject* canvas = MakeCanvas("Canvas");
    AddScaler(canvas, 0.0f);
    // 540 wide against a 1080 reference: canvas units are half a pixel.
    RectTransform* rt = MakeRect("Block", canvas, {1, 0}, {1, 0}, {1, 0}, {-20, 40}, {200, 100});
    Frame();
    // In canvas units the block's right edge is at 1060 and its left at 860; halved, that is 430
    // pixels. The canvas itself still reports 1080 x 1920 units, not its pixel size.
    EXPECT_TRUE(RectNear(rt->ScreenRect(), {540 - 10 - 100, 20, 100, 50}));
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->size().x, 1080.0f, 0.01f);
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->size().y, 1920.0f, 0.01f);
}

TEST_F(RectLayout, TransformScaleAndRotationApplyAboutThePivot) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect("Bar", canvas, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 20});
    rt->transform().SetLocalRotation(90.0f);
    Frame();
    // A quarter turn about the centre (270, 480) swaps the sides, so 200 x 20 becomes 20 x 200
    // with its corner at (260, 380).
    EXPECT_TRUE(RectNear(rt->ScreenRect(), {260, 380, 20, 200}, 0.05f));
    rt->transform().SetLocalRotation(0.0f);
    rt->transform().SetLocalScale({0.5f, 2.0f});
    // No frame runs after the Transform writes, so ScreenRect must take scale and rotation from
    // the Transform at the time of the call. The size becomes 100 x 40 about the same centre.
    EXPECT_TRUE(RectNear(rt->ScreenRect(), {220, 460, 100, 40}, 0.05f));
}

TEST_F(RectLayout, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect("Knob", canvas, {1, 1}, {1, 1}, {.5f, .5f}, {-50, -50}, {40, 40});
    Frame();
    // A position tween writes the Transform; layout keeps the move instead of undoing it.
    rt->transform().Translate({5, -7});
    // Read before the next frame, so the move shows up in the anchored value at once: (-50, -50)
    // plus (5, -7). The repeat after Frame shows that layout leaves it there.
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{-45, -57}));
    Frame();
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{-45, -57}));
    EXPECT_TRUE(RectNear(rt->ScreenRect(), {540 - 45 - 20, 960 - 57 - 20, 40, 40}));
    // A later setter starts from the moved value.
    rt->SetAnchoredPosition({0, 0});
    Frame();
    // The anchor is the screen's top-right corner and the pivot is the centre, so at (0, 0) the
    // knob straddles the corner with half of each side off screen.
    EXPECT_TRUE(RectNear(rt->ScreenRect(), {540 - 20, 960 - 20, 40, 40}));
}

TEST_F(RectLayout, OffsetsAndSizeWithCurrentAnchors) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect("Stretch", canvas, {0, 0}, {1, 0}, {.5f, .5f}, {0, 0}, {0, 100});
    // The minimum offset places the lower-left corner from the lower anchor, the maximum offset
    // the upper-right corner from the upper one. Here the corners are (10, 20) and (540 - 30,
    // 120), which makes 500 x 100.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, 120});
    EXPECT_TRUE(RectNear(rt->ScreenRect(), {10, 20, 500, 100}));
    EXPECT_EQ(rt->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vector2{-30, 120}));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_NEAR(rt->size().x, 300.0f, 1e-3f);
    // The anchors already span 540, so a width of 300 is stored as a size delta of 300 - 540 =
    // -240.
    EXPECT_NEAR(rt->sizeDelta().x, -240.0f, 1e-3f);
}

TEST_F(RectLayout, TemplateFieldsAndReparentingKeepAnchoredValues) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* holder = MakeRect("Holder", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
    GameObject* loose = runtime.CreateObject("Loose");
    auto* rt = loose->AddComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({50, 50});
    // The object gets its layout values while it has no parent. Once under the holder, whose
    // top-right corner is at (300, 300), they are applied to that corner and give (250, 250).
    loose->transform().SetParent(&holder->transform(), true);
    Frame();
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_TRUE(RectNear(rt->ScreenRect(), {250, 250, 50, 50}));
}

}  // namespace

namespace {

TEST_F(RectLayout, CopiesKeepTheLayoutIncludingOutsideMoves) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeRect("Badge", canvas, {0, 1}, {0, 1}, {0, 1}, {20, -20}, {64, 32});
    Frame();
    rt->transform().Translate({6, 0});
    // The copy is taken before another frame has run, so it must already include the Transform
    // move: x is 20 + 6 = 26.
    GameObject* copy = Templates::Instantiate(&rt->gameObject(), &canvas->transform());
    ASSERT_TRUE(copy);
    auto* crt = copy->GetComponent<RectTransform>();
    Frame();
    EXPECT_EQ(crt->anchoredPosition(), (Vector2{26, -20}));
    EXPECT_EQ(crt->sizeDelta(), (Vector2{64, 32}));
    EXPECT_TRUE(RectNear(crt->ScreenRect(), rt->ScreenRect()));
}

}  // namespace
