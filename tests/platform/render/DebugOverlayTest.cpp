/*
 * Checks the overlay's frame-time statistics on their own, then its drawing inside a ticking
 * Runtime. Without a window, frame times are still recorded but nothing is drawn and no callback
 * runs; with a hidden window, the callbacks run and the panel shows in the pixels read back.
 */
#include <gtest/gtest.h>

#include "platform/overlay/DebugOverlay.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace vk;
using namespace vk::test;

TEST(DebugOverlay, FrameTimesAreKeptOverTheLastFramesOnly) {
    DebugOverlay o;
    EXPECT_EQ(o.averageFrameTime(), 0.0f);
    o.RecordFrameTime(0.5f);  // a stall long ago
    // Exactly one full history follows the stall, which pushes it out. The alternating 0.020 and
    // 0.010 average 0.015 when the history length is even.
    for (int i = 0; i < DebugOverlay::kFrameHistory; ++i) o.RecordFrameTime(i % 2 ? 0.010f : 0.020f);
    EXPECT_NEAR(o.averageFrameTime(), 0.015f, 1e-6f);
    EXPECT_NEAR(o.worstFrameTime(), 0.020f, 1e-6f) << "the stall has left the window";
    EXPECT_FALSE(o.active());
    o.ToggleFrameTime();
    EXPECT_TRUE(o.active()) << "the frame-time panel alone makes the overlay draw";
}

TEST(DebugOverlay, IsNullWithoutAWindowAndDrawsOverTheFrameWithOne) {
    Screen::SetSize(320, 240);
    // Shared by both windowless runs and the windowed one, so it must still be 0 when the window
    // is made.
    int calls = 0;
    for (bool offscreen : {false, true}) {  // headless, then an off-screen target: no window either way
        Runtime runtime;
        Renderer& r =
            offscreen ? runtime.Add(std::make_unique<Renderer>(Offscreen(320, 240))) : Renderer::Of(runtime);
        r.overlay().Add("probe", [&] { ++calls; });
        r.overlay().SetFrameTimeVisible(true);
        for (int i = 0; i < 3; ++i) runtime.Tick(0.02f);
        EXPECT_EQ(r.overlay().framesDrawn(), 0);
        EXPECT_GT(r.overlay().averageFrameTime(), 0.0f) << "frame times are recorded all the same";
    }
    EXPECT_EQ(calls, 0);

    WindowOptions w;
    w.width = 320;
    w.height = 240;
    w.hidden = true;
    std::string error;
    auto backend = SdlRenderBackend::CreateWindowed(w, error, true);
    if (!backend)
        GTEST_SKIP() << "no video driver here (the suite runs with SDL_VIDEODRIVER=offscreen): " << error;
    Runtime runtime;
    Renderer& r = runtime.Add(std::make_unique<Renderer>(std::move(backend)));
    runtime.CreateObject("cam")->AddComponent<Camera>()->backgroundColor = Color::Black();
    // The reference image is taken before the probe and panel are added, with only a black camera
    // background in the scene.
    runtime.Tick(0.02f);
    PixelImage plain, with;
    ASSERT_TRUE(r.ReadPixels(plain));
    r.overlay().Add("probe", [&] { ++calls; });
    r.overlay().SetFrameTimeVisible(true);
    for (int i = 0; i < 3; ++i) runtime.Tick(0.02f);
    // One call for each of the three ticks; the earlier tick came before the probe was added.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(r.overlay().framesDrawn(), 3);
    ASSERT_TRUE(r.ReadPixels(with));
    EXPECT_GT(DifferingPixels(plain, with, 0, 0, 160, 80), 200)
        << "the frame-time panel sits at the top left";
    EXPECT_EQ(calls, 3) << "reading the frame back draws the last overlay again without calling anyone";
}
