/*
 * Checks how a canvas turns the screen size into a scale factor and a size in canvas units. The
 * scaler's formula is tested directly and then through the canvas, which must follow changes of
 * screen size and scaler fields without a frame in between. Further tests cover a fixed factor, a
 * missing or disabled scaler, and a canvas nested in another.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/ui/UITestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

struct ScalerCase {
    const char* name;
    int w, h;
    float match;
    float expected;
};

struct CanvasScaling : UIFixture {};

// The width and height ratios are blended as logarithms, so halfway is their geometric mean. For
// 1080x2340 the ratios are 1 and 1.21875, which gives about 1.104; a plain average would give
// 1.109 and fail the 1e-4 tolerance. The last row shows that a match above 1 is clamped.
TEST_F(CanvasScaling, FactorBlendsWidthAndHeightRatiosLogarithmically) {
    const ScalerCase cases[] = {
        {"9:16 at the reference size", 1080, 1920, 0.0f, 1.0f},
        {"9:16 at the reference size, match height", 1080, 1920, 1.0f, 1.0f},
        {"9:16 at half size", 540, 960, 0.5f, 0.5f},
        {"9:19.5, match width", 1080, 2340, 0.0f, 1.0f},
        {"9:19.5, match height", 1080, 2340, 1.0f, 2340.0f / 1920.0f},
        {"9:19.5, halfway", 1080, 2340, 0.5f, std::sqrt(2340.0f / 1920.0f)},
        {"3:4 tablet, match width", 1536, 2048, 0.0f, 1536.0f / 1080.0f},
        {"3:4 tablet, match height", 1536, 2048, 1.0f, 2048.0f / 1920.0f},
        {"3:4 tablet, halfway", 1536, 2048, 0.5f, std::sqrt(1536.0f / 1080.0f * 2048.0f / 1920.0f)},
        {"3:4 tablet, a quarter", 1536, 2048, 0.25f,
         std::exp2(0.75f * std::log2(1536.0f / 1080.0f) + 0.25f * std::log2(2048.0f / 1920.0f))},
        {"match beyond 1 is 1", 1080, 2340, 3.0f, 2340.0f / 1920.0f},
    };
    GameObject* canvasObject = MakeCanvas("Canvas");
    CanvasScaler* scaler = AddScaler(canvasObject);
    Canvas* canvas = canvasObject->GetComponent<Canvas>();
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(c.name);
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->ComputeScaleFactor(static_cast<float>(c.w), static_cast<float>(c.h)), c.expected,
                    1e-4f);
        // The direct call above takes its size as arguments, while the canvas reads the current
        // screen, so the size has to be set before the canvas is asked. At 1080x2340 with match 1
        // the canvas is about 886 by 1920 units.
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
        // The canvas always covers the screen exactly.
        EXPECT_NEAR(canvas->size().x * canvas->scaleFactor(), static_cast<float>(c.w), 0.01f);
        EXPECT_NEAR(canvas->size().y * canvas->scaleFactor(), static_cast<float>(c.h), 0.01f);
    }
    // A new reference size on the same screen is seen at once.
    scaler->referenceResolution = {540.0f, 960.0f};
    EXPECT_NEAR(canvas->scaleFactor(), 2340.0f / 960.0f, 1e-4f);
}

// A constant factor of 2 on the 540-pixel-wide screen leaves 270 units of width. A disabled scaler
// counts as none, which brings the factor back to 1.
TEST_F(CanvasScaling, ConstantPixelSizeAndNoScalerUseTheirOwnFactor) {
    GameObject* canvasObject = MakeCanvas("Canvas");
    Canvas* canvas = canvasObject->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    CanvasScaler* scaler = AddScaler(canvasObject);
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_NEAR(canvas->size().x, 270.0f, 1e-3f);
    scaler->SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(CanvasScaling, NestedCanvasesTakeTheRootsFactor) {
    GameObject* root = MakeCanvas("Root");
    AddScaler(root);
    RectTransform* panel = MakeRect("Panel", root, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    auto* inner = panel->gameObject().AddComponent<Canvas>();
    RectTransform* block =
        MakeRect("Block", &panel->gameObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
    Frame();
    EXPECT_FALSE(inner->isRootCanvas());
    // The inner canvas has no scaler of its own and takes 0.5 from the root, so the block of 200
    // units covers 100 pixels.
    EXPECT_FLOAT_EQ(inner->scaleFactor(), 0.5f);
    EXPECT_TRUE(RectNear(block->ScreenRect(), {0, 0, 100, 100}));
}

}  // namespace
