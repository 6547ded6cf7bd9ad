/*
 * Checks that an element with a SafeArea component ends up on the part of the screen left over by
 * the insets, under several screen sizes and canvas scales and below parents smaller than the
 * screen. Each check sets the insets, runs a frame so the component can refit its rectangle, then
 * reads the result in screen pixels.
 */
#include <gtest/gtest.h>

#include "platform/ui/SafeArea.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

struct SafeAreaFit : UIFixture {};

struct InsetCase {
    const char* name;
    int w, h;
    float left, top, right, bottom;
    float match;
};

TEST_F(SafeAreaFit, TheElementCoversExactlyTheSafeArea) {
    const InsetCase cases[] = {
        {"no notch", 1080, 1920, 0, 0, 0, 0, 0.0f},
        {"notched tall phone", 1080, 2340, 0, 132, 0, 102, 0.5f},
        {"notch and side insets, match height", 1080, 2400, 40, 120, 40, 60, 1.0f},
        {"small window", 540, 960, 0, 44, 0, 0, 0.0f},
    };
    GameObject* canvas = MakeCanvas("Canvas");
    // Kept so that each row can change the width-height match on the same canvas, which makes the
    // component refit after a change of scale as well as of insets.
    CanvasScaler* scaler = AddScaler(canvas);
    RectTransform* safe = MakeRect("Safe", canvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    safe->gameObject().AddComponent<SafeArea>();
    // A top bar pinned inside the safe area.
    RectTransform* bar = MakeRect("TopBar", &safe->gameObject(), {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100});
    for (const InsetCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.w, c.h);
        Screen::SetSafeAreaInsets(c.left, c.top, c.right, c.bottom);
        scaler->matchWidthOrHeight = c.match;
        Frame();
        const Rect expected = Screen::safeArea();
        EXPECT_TRUE(RectNear(safe->ScreenRect(), expected, 0.05f));
        const float f = canvas->GetComponent<Canvas>()->scaleFactor();
        // The bar is 100 canvas units tall, so its pixel height follows the scale factor. In the
        // 540 x 960 row the factor is 0.5 and the area ends at 960 - 44 = 916, which puts the
        // 50-pixel bar at y 866.
        EXPECT_TRUE(RectNear(bar->ScreenRect(),
                             {expected.x, expected.y + expected.height - 100 * f, expected.width, 100 * f},
                             0.05f));
    }
}

TEST_F(SafeAreaFit, OneDirectionOnlyAndAParentThatIsNotTheScreen) {
    Screen::SetSafeAreaInsets(30, 80, 30, 20);
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* holder = MakeRect("Holder", canvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    auto* fit = holder->gameObject().AddComponent<SafeArea>();
    // With the horizontal fit off, the side insets of 30 are ignored and the full 540 width stays;
    // vertically the element still runs from 20 to 880.
    fit->conformX = false;
    Frame();
    EXPECT_TRUE(RectNear(holder->ScreenRect(), {0, 20, 540, 960 - 100}, 0.05f));

    // Inside a panel that covers only the upper half, the fit is still the safe area's part of it.
    RectTransform* half = MakeRect("Half", canvas, {0, 0.5f}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    RectTransform* inner = MakeRect("Inner", &half->gameObject(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    inner->gameObject().AddComponent<SafeArea>();
    Frame();
    // The panel starts at y 480, above the bottom inset, so only the top inset can cut into it.
    // The insets are measured from the screen's edges, not the panel's: top at 880, left at 30.
    EXPECT_NEAR(inner->ScreenRect().y + inner->ScreenRect().height, 960 - 80, 0.05f);
    EXPECT_NEAR(inner->ScreenRect().x, 30, 0.05f);
}

}  // namespace
