// The demo scene drawn off-screen: every part of it must put pixels in its own rectangle.
#include <gtest/gtest.h>

#include "app/vantor/PlatformDemo.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneLoading.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Drawable.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace vk {
// Registered so that the loaded scene can create this component; the button test later reads it
// from the object "Demo".
VK_REGISTER_COMPONENT(PlatformDemo);
}

using namespace vk;
using namespace vk::test;

namespace {

// Gives each test its own runtime with the demo scene loaded and already running. The order in
// `SetUp` matters: asset roots, screen size, scene loading, physics, tweens, renderer and UI are
// all in place before the scene is loaded, and the load is flushed before the first tick so that
// all 25 ticks run on it.
struct PlatformDemoScene : ::testing::Test {
    void SetUp() override {
        Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
        // The same size as the off-screen target below, so screen positions and read-back pixels
        // cover the same area.
        Screen::SetSize(540, 960);
        SceneLoading::Install(runtime);
        PhysicsWorld::Of(runtime);
        runtime.GetOrAdd<Tweener>();
        renderer = &runtime.Add(std::make_unique<Renderer>(Offscreen(540, 960)));
        UISystem::Of(runtime);
        runtime.LoadScene("PlatformDemo");
        runtime.FlushSceneLoad();
        for (int i = 0; i < 25; ++i) runtime.Tick(0.02f);  // half a second: sparks in flight
    }
    // The roots are shared by the whole process, so later tests would otherwise look for assets in
    // this test's folder.
    void TearDown() override { Resources::SetRoots(oldRoots); }
    // "Root/Child/..." from a top-level object.
    GameObject* At(const std::string& path) const {
        // Only the first part is looked up in the runtime; the rest goes to the transform's own
        // `Find`. "Stars/Middle" looks up "Stars", then "Middle" below it. A path without a slash
        // returns early, because `slash + 1` would wrap round to 0. A missing part gives null.
        const size_t slash = path.find('/');
        GameObject* root = runtime.Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        Transform* t = root->transform().Find(path.substr(slash + 1));
        return t ? &t->gameObject() : nullptr;
    }

    // Read while the fixture is constructed, before `SetUp` replaces the roots.
    std::vector<std::string> oldRoots = Resources::Roots();
    // Declared before `runtime`, so it is already capturing when the runtime is built and is
    // destroyed after it.
    LogCapture log;
    Runtime runtime;
    // Not owned here: the runtime holds the renderer.
    Renderer* renderer = nullptr;
};

struct DeviceRect {
    int x0, y0, x1, y1;
    // Each side is clamped on its own; otherwise two negative sides would multiply to a positive
    // area.
    int area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

// Takes the extremes over all four corners, since a view that flips or turns the rectangle changes
// which corner is smallest. The far edges get 1 added after truncation so that a partly covered
// pixel is included: 10.2 to 20.7 becomes 10 to 21.
DeviceRect ToDevice(const Affine2& view, const Rect& r) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (Vector2 c : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y + r.height}, Vector2{r.x, r.y + r.height},
                      Vector2{r.x + r.width, r.y}}) {
        const Vector2 p = view.Apply(c);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {static_cast<int>(minX), static_cast<int>(minY), static_cast<int>(maxX) + 1,
            static_cast<int>(maxY) + 1};
}

}  // namespace

TEST_F(PlatformDemoScene, LoadsCleanlyAndEveryPartPutsPixelsInItsRectangle) {
    for (const LogLine& l : log.Lines()) EXPECT_EQ(l.level, LogLevel::Info) << l.text;
    PixelImage full;
    // The reference frame is read once. The loop below never ticks the runtime, so sparks and
    // tweens stand still and a difference comes from the part taken out.
    ASSERT_TRUE(renderer->ReadPixels(full));
    ASSERT_EQ(full.width, 540);

    // Each part is compared with the same frame drawn without it: the difference must fill a
    // good share of its rectangle (text, particles, a faint glow and rotated boxes less).
    struct Part {
        std::string path;
        float share;
    };
    // The share is the fraction of the rectangle that must change: at 0.3, a rectangle of 5000
    // pixels needs more than 1500 differing ones.
    std::vector<Part> parts = {{"Logo", 0.3f},    {"Language Panel", 0.5f}, {"Stars/Middle", 0.15f},
                               {"Wall", 0.8f},    {"Floor", 0.5f},          {"Crate", 0.5f},
                               {"Gunner", 0.25f}, {"Gunner/Arm", 0.1f},     {"Aim Line", 0.01f},
                               {"Sparks", 0.01f}, {"Coins/Gem", 0.3f},      {"Glow", 0.04f}};
    for (const char* lang :
         {"English", "中文", "Deutsch", "Português", "Español", "日本語", "Русский", "Polski", "Français"})
        parts.push_back({std::string("Languages/") + lang, 0.08f});
    for (const Part& part : parts) {
        GameObject* obj = At(part.path);
        ASSERT_TRUE(obj) << part.path;
        Drawable* d = obj->GetComponent<Drawable>();
        ASSERT_TRUE(d) << part.path;
        Rect bounds;
        ASSERT_TRUE(d->GetBounds(bounds)) << part.path;
        const DeviceRect rect = ToDevice(renderer->worldView(), bounds);
        // Keeps the share check meaningful: for a tiny rectangle, a share of 0.01 would be met by
        // a pixel or so.
        ASSERT_GT(rect.area(), 100) << part.path;
        EXPECT_GE(rect.x0, -2) << part.path << " lies on the screen";
        EXPECT_LE(rect.x1, 542) << part.path;

        // The part is registered again once its frame has been read. Left out, it would also show
        // up as a difference for each part that follows.
        renderer->Unregister(d);
        renderer->Present();
        PixelImage without;
        ASSERT_TRUE(renderer->ReadPixels(without));
        renderer->Register(d);
        const int differing = DifferingPixels(full, without, rect.x0, rect.y0, rect.x1, rect.y1);
        EXPECT_GT(differing, rect.area() * part.share)
            << part.path << ": " << differing << " of " << rect.area() << " pixels";
        // Shadows and glyph overhangs may reach a few pixels past the laid-out block.
        EXPECT_EQ(DifferingPixels(full, without, 0, 0, 540, 960),
                  DifferingPixels(full, without, rect.x0 - 4, rect.y0 - 4, rect.x1 + 4, rect.y1 + 4))
            << part.path << " draws only inside its bounds";
    }
}

TEST_F(PlatformDemoScene, TheCanvasButtonIsDrawnAndATapOnItPulsesTheCrate) {
    GameObject* button = At("Demo Canvas/Pulse Button");
    ASSERT_TRUE(button);
    const Rect screen = button->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(screen.width, 220, 1) << "440 canvas units at half the reference resolution";
    const DeviceRect rect = ToDevice(renderer->screenView(), screen);

    PixelImage with, without;
    renderer->Present();
    ASSERT_TRUE(renderer->ReadPixels(with));
    button->SetActive(false);
    renderer->Present();
    ASSERT_TRUE(renderer->ReadPixels(without));
    // The button must be active again before the tap further down, or there would be nothing to
    // hit.
    button->SetActive(true);
    EXPECT_GT(DifferingPixels(with, without, rect.x0, rect.y0, rect.x1, rect.y1), rect.area() * 0.6);

    auto* demo = runtime.Find("Demo")->GetComponent<PlatformDemo>();
    GameObject* crate = runtime.Find("Crate");
    // Press and release are injected before separate ticks, so the button sees them in two frames.
    // The position is the centre of the button's screen rectangle, not of the pixel rectangle used
    // for the comparison.
    runtime.input().InjectPointerDown(screen.center());
    runtime.Tick(0.02f);
    runtime.input().InjectPointerUp(screen.center());
    runtime.Tick(0.02f);
    EXPECT_EQ(demo->pulses, 1);
    // A further 0.1 seconds catches the tween while the crate is enlarged; the ten ticks of 0.05
    // after it add half a second for the scale to settle at 1.
    runtime.Tick(0.1f);
    EXPECT_GT(crate->transform().localScale().x, 1.05f) << "the crate swells on the pulse tween";
    for (int i = 0; i < 10; ++i) runtime.Tick(0.05f);
    EXPECT_NEAR(crate->transform().localScale().x, 1.0f, 1e-3f) << "and comes back";
}
