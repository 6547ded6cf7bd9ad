/*
 * Checks that text is turned into textures only when its look changes, that it can be measured
 * without any drawing, and that alignment puts it in the right place. Tests that need pixels add a
 * renderer with an off-screen back end to the fixture's runtime, tick it and read the image back;
 * the headless test takes the default renderer. Counters in the renderer's stats show when a
 * texture was made, and they keep adding up through a test.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Painter.h"
#include "platform/render/TextMesh.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {
struct TextDrawingTest : ::testing::Test {
    // Matches the 200 x 200 off-screen back ends, so one screen unit is one pixel of the image
    // read back.
    TextDrawingTest() { Screen::SetSize(200, 200); }
    Runtime runtime;
    TextMesh* Label(const char* text) {
        auto* t = runtime.CreateObject("label")->AddComponent<TextMesh>();
        t->text = text;
        t->style.fontSize = 1.0f;
        return t;
    }
};

// Looks at green only, which stays at full strength when the label is recoloured, so counts before
// and after can be compared. It needs a dark background.
int BrightPixels(const PixelImage& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.At(x, y).g > 0.5f) ++n;
    return n;
}
}  // namespace

TEST_F(TextDrawingTest, AStaticLabelIsRasterisedOnceAndRedrawnFromItsTexture) {
    Renderer& r = runtime.Add(std::make_unique<Renderer>(Offscreen(200, 200)));
    auto* cam = runtime.CreateObject("cam")->AddComponent<Camera>();
    cam->backgroundColor = Color::Black();
    TextMesh* label = Label("Score 120");
    for (int i = 0; i < 30; ++i) runtime.Tick(0.02f);
    EXPECT_EQ(r.stats().textRasterizations, 1);
    PixelImage img;
    ASSERT_TRUE(r.ReadPixels(img));
    const int lit = BrightPixels(img);
    EXPECT_GT(lit, 50) << "the text is really drawn";

    label->text = "Score 130";
    runtime.Tick(0.02f);
    EXPECT_EQ(r.stats().textRasterizations, 2) << "new text, new texture";
    label->style.color = Color{0.2f, 1.0f, 0.2f, 1.0f};
    runtime.Tick(0.02f);
    EXPECT_EQ(r.stats().textRasterizations, 3) << "a new colour is a new look";
    cam->orthographicSize = 2.5f;  // twice as large on screen: sharp again, once
    for (int i = 0; i < 10; ++i) runtime.Tick(0.02f);
    EXPECT_EQ(r.stats().textRasterizations, 4);
    ASSERT_TRUE(r.ReadPixels(img));
    // Twice the size covers about four times the area; asking for three leaves room for edge
    // pixels.
    EXPECT_GT(BrightPixels(img), lit * 3) << "drawn at the larger size";

    // A label a frame does not draw any more is dropped after a while, its texture with it.
    r.text().keepFrames = 5;
    label->SetEnabled(false);
    for (int i = 0; i < 10; ++i) runtime.Tick(0.02f);
    EXPECT_EQ(r.text().size(), 0u);
    // The scene has no sprites, so the label's texture was the last one left.
    EXPECT_EQ(r.backend().textureCount(), 0);
}

TEST_F(TextDrawingTest, HeadlessRunsLayOutButNeverRasterise) {
    // No renderer was added here, and the one returned has a back end that draws no pixels.
    Renderer& r = Renderer::Of(runtime);
    ASSERT_FALSE(r.backend().drawsPixels());
    runtime.CreateObject("cam")->AddComponent<Camera>();
    Label("Loading...");
    for (int i = 0; i < 5; ++i) runtime.Tick(0.02f);
    EXPECT_EQ(r.stats().textRasterizations, 0);
    DrawList list;
    Painter p(list, r.sprites(), r.text(), false);
    TextStyle style;
    style.fontSize = 20;
    const Vector2 one = p.MeasureText("Play", style);
    const Vector2 two = p.MeasureText("Play Play", style);
    EXPECT_GT(one.x, 10);
    // The longer string holds the word twice plus a space, so 1.8 times is a loose lower limit.
    EXPECT_GT(two.x, one.x * 1.8f);
    EXPECT_EQ(r.stats().textRasterizations, 0);
}

TEST_F(TextDrawingTest, AlignmentPlacesTheBlockInItsRectangle) {
    Renderer& r = runtime.Add(std::make_unique<Renderer>(Offscreen(200, 200)));
    TextStyle style;
    style.fontSize = 24;
    style.color = Color{0, 1, 0, 1};
    TextAnchor anchor = TextAnchor::UpperLeft;
    // Captures anchor and style by reference, so each case below only sets anchor and ticks. The
    // rectangle has a margin of 20 on all sides, so it is the same whether y is counted up or
    // down.
    r.AddScreenLayer(0, [&](Painter& p) {
        style.alignment = anchor;
        p.DrawText("Hi", {20, 20, 160, 160}, style);
    });
    struct Case {
        TextAnchor anchor;
        float fx, fy;  // where the lit pixels' centre should sit in the rectangle, 0..1 from the top-left
    };
    for (const Case& c : {Case{TextAnchor::UpperLeft, 0.0f, 0.0f}, Case{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                          Case{TextAnchor::LowerRight, 1.0f, 1.0f}}) {
        anchor = c.anchor;
        runtime.Tick(0.02f);
        PixelImage img;
        ASSERT_TRUE(r.ReadPixels(img));
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.At(x, y).g > 0.5f) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        // Guards the averages below against an empty frame, where n would be zero.
        ASSERT_GT(n, 20) << TextAnchorName(c.anchor);
        // The block is about 30 x 28 pixels: its centre is within 20 px of the anchor's corner.
        EXPECT_NEAR(sx / n, 20 + 160 * c.fx + (0.5 - c.fx) * 30, 12) << TextAnchorName(c.anchor);
        EXPECT_NEAR(sy / n, 20 + 160 * c.fy + (0.5 - c.fy) * 28, 12) << TextAnchorName(c.anchor);
    }
}
