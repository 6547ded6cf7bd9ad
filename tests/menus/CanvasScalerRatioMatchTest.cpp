/*
 * Checks that the component sets the scaler to match height (1) on screens wider than 9:16 and
 * width (0) otherwise, with inverseScale swapping the two. For example, 1536 / 2048 = 0.75 is
 * above 0.5625 and gives 1.
 */
#include <gtest/gtest.h>

#include "menus/CanvasScalerRatioMatch.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace vk;

using CanvasScalerRatioMatchTest = test::UIFixture;

TEST_F(CanvasScalerRatioMatchTest, WiderThanNineBySixteenMatchesHeight) {
    struct Case {
        const char* screen;
        int width, height;
        bool inverse;
        float match;
    } cases[] = {
        {"9:19.5", 1080, 2340, false, 0.0f},      {"9:16 is not wider", 1080, 1920, false, 0.0f},
        {"3:4", 1536, 2048, false, 1.0f},         {"9:19.5 inverse", 1080, 2340, true, 1.0f},
        {"9:16 inverse", 1080, 1920, true, 1.0f}, {"3:4 inverse", 1536, 2048, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Screen::SetSize(c.width, c.height);
        GameObject* canvas = MakeCanvas("Canvas");
        CanvasScaler* scaler = AddScaler(canvas, 0.5f);
        canvas->SetActive(false);  // wired before it wakes, as a template is
        canvas->AddComponent<CanvasScalerMatchToAspectRation>()->inverseScale = c.inverse;
        canvas->SetActive(true);
        // An exact comparison works because the result is either 0 or 1, not a blend.
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
        // Removes the canvas at once, so the next shape starts without it.
        runtime.DestroyImmediate(canvas);
    }
}
