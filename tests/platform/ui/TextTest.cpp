/*
 * Checks the font size a Text component settles on, with and without best fit. Each test builds
 * one label and asks it for the resolved size directly, without running a frame, so a changed box,
 * string or screen has to count at the next call. Tests that measure glyphs are skipped when no
 * fonts can be loaded.
 */
#include <gtest/gtest.h>

#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

struct UiText : UIFixture {
    // Best fit is on with a range of 10 to 60, and the plain font size is 60 as well, so a result
    // below 60 can only come from shrinking. Each call makes its own canvas.
    Text* MakeText(const std::string& s, Vector2 size) {
        GameObject* canvas = MakeCanvas("Canvas");
        RectTransform* rt = MakeRect("Label", canvas, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, size);
        auto* t = rt->gameObject().AddComponent<Text>();
        t->text = s;
        t->style.bestFit = true;
        t->style.minSize = 10;
        t->style.maxSize = 60;
        t->style.fontSize = 60;
        return t;
    }
    bool FontsReady() { return Renderer::Of(runtime).text().fonts().ok(); }
};

TEST_F(UiText, BestFitShrinksLongTextUntilItFits) {
    Text* t =
        MakeText("The quick brown fox jumps over the lazy dog, twice over and then once more", {300, 120});
    if (!FontsReady()) GTEST_SKIP() << "fonts are not installed";
    const float size = t->ResolvedFontSize();
    EXPECT_LT(size, 60.0f);
    EXPECT_GE(size, 10.0f);
    const Vector2 block = t->RenderedSize();
    EXPECT_LE(block.x, 300.0f + 0.5f);
    EXPECT_LE(block.y, 120.0f + 0.5f);

    // A wider box fits a larger size; a short word gets the maximum.
    t->rectTransform()->SetSizeDelta({600, 240});
    EXPECT_GT(t->ResolvedFontSize(), size);
    t->text = "Go";
    EXPECT_FLOAT_EQ(t->ResolvedFontSize(), 60.0f);
}

TEST_F(UiText, BestFitMeasuresInCanvasUnitsWhateverTheScreen) {
    Text* t = MakeText("Level complete, well done", {400, 80});
    if (!FontsReady()) GTEST_SKIP() << "fonts are not installed";
    AddScaler(&t->rectTransform()->canvas()->gameObject());
    // The canvas scale is 1 on this screen and 0.5 on the next. The box stays 400 x 80 in canvas
    // units, so the resolved size should barely change.
    Screen::SetSize(1080, 1920);
    const float atReference = t->ResolvedFontSize();
    Screen::SetSize(540, 960);
    // Half the pixels: whole-pixel sizes may round, but the text keeps its size in canvas units.
    EXPECT_NEAR(t->ResolvedFontSize(), atReference, 2.0f);
    EXPECT_LE(t->RenderedSize().x, 400.0f + 1.0f);
}

TEST_F(UiText, WithoutBestFitTheSizeIsTheFontSize) {
    // No font check is needed: with best fit off the answer is the style's size and does not
    // depend on measuring the text.
    Text* t = MakeText("A very long line that would never fit into so small a box", {50, 20});
    t->style.bestFit = false;
    EXPECT_FLOAT_EQ(t->ResolvedFontSize(), 60.0f);
}

}  // namespace
