// One frame of a busy level: 150 sprites, 40 particles and 10 static text labels, through the
// renderer. Two targets:
//   BM_RenderFrame/offscreen  SDL's software renderer into an off-screen surface: everything a frame
//                             costs on this machine, pixel filling included;
//   BM_RenderFrame/geometry   a back end that takes the batches and draws nothing: the renderer's
//                             own CPU work (sorting, layout, batching), which is what a GPU back
//                             end leaves on the CPU. This is the one held to well under 2 ms.
//   BM_RenderFrame/offscreen_upright   the same with no sprite turned;
//   BM_RenderFrame/offscreen_spinning  the turned quarter keeps turning, 1.7 degrees a frame: the
//                                      worst case for the software back end's copies of turned sprites.
// All fail when a static label is rasterised again after the first frame.
// VK_BENCH_SHOT=FILE.png writes the last frame, to look at what was measured.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace {

using namespace vk;

// Keeps textures as ids and counts what it is given, like a GPU back end minus the GPU.
class GeometryOnlyBackend : public RenderBackend {
public:
    const char* name() const override { return "geometry"; }
    bool drawsPixels() const override { return true; }
    void OutputSize(int& w, int& h) const override {
        w = 540;
        h = 960;
    }
    TextureId CreateTexture(SDL_Surface* surface) override { return surface ? ++textures_ : 0; }
    void DestroyTexture(TextureId) override {}
    int textureCount() const override { return static_cast<int>(textures_); }
    void Clear(Color) override {}
    void Draw(const DrawList& list) override { benchmark::DoNotOptimize(list.vertices().data()); }
    bool ReadPixels(PixelImage&) override { return false; }
    void Present() override {}

private:
    TextureId textures_ = 0;
};

enum class Turns { Quarter, None, Spinning };

// Turns the sprite a little every frame.
class Spin : public Component {
    VK_COMPONENT(Spin)
public:
    void Update() override { transform().SetLocalRotation(transform().localRotation() + 1.7f); }
};

void BuildScene(Runtime& runtime, Turns turns) {
    auto* cam = runtime.CreateObject("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 6.4f;
    const char* sprites[] = {"crate",          "coin",          "gem",   "star_full",
                             "enemy_w1_torso", "enemy_w1_head", "prism", "spark"};
    Random rng(42);
    for (int i = 0; i < 150; ++i) {
        GameObject* o = runtime.CreateObject("Sprite");
        o->transform().SetLocalPosition({rng.Range(-3.4f, 3.4f), rng.Range(-6.0f, 6.0f)});
        const float angle = rng.Range(0.0f, 360.0f);
        if (i % 4 == 0 && turns != Turns::None) o->transform().SetLocalRotation(angle);  // a quarter turned
        if (i % 4 == 0 && turns == Turns::Spinning) o->AddComponent<Spin>();
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = sprites[i % 8];
        s->sortingOrder = i % 5;
    }
    auto* fx = runtime.CreateObject("Sparks")->AddComponent<ParticleSystem>();
    fx->playOnAwake = false;
    fx->emissionEnabled = false;
    fx->startLifetime = {1e6f, 1e6f};
    fx->startSpeed = {0.0f, 0.5f};
    fx->sprite = "spark";
    fx->Emit(40);
    for (int i = 0; i < 10; ++i) {
        GameObject* o = runtime.CreateObject("Label");
        o->transform().SetLocalPosition({0.0f, 5.5f - i * 1.1f});
        auto* t = o->AddComponent<TextMesh>();
        t->text = "Level " + std::to_string(i + 1) + "  <color=#FFD54A>★ 3</color>";
        t->style.fontSize = 0.4f;
        t->style.shadow = true;
    }
}

void BM_RenderFrame(benchmark::State& state, bool software, Turns turns) {
    Resources::SetRoots({VK_SOURCE_ASSETS_DIR});
    Screen::SetSize(540, 960);
    std::unique_ptr<RenderBackend> backend;
    if (software) {
        std::string error;
        backend = SdlRenderBackend::CreateOffscreen(540, 960, error);
        if (!backend) {
            state.SkipWithError(error.c_str());
            return;
        }
    } else {
        backend = std::make_unique<GeometryOnlyBackend>();
    }
    Runtime runtime;
    Renderer& r = runtime.Add(std::make_unique<Renderer>(std::move(backend)));
    BuildScene(runtime, turns);
    runtime.Tick(0.02f);  // first frame: rasterise sprites and labels
    const int textAfterFirst = r.stats().textRasterizations;
    for (auto _ : state) runtime.Tick(0.02f);
    if (const char* shot = std::getenv("VK_BENCH_SHOT")) r.SaveScreenshot(shot);
    state.counters["sprites+particles+labels"] = r.stats().worldItems;
    state.counters["batches"] = r.stats().batches;
    state.counters["triangles"] = r.stats().triangles;
    state.counters["textRasterizations"] = r.stats().textRasterizations;
    if (textAfterFirst != 10 || r.stats().textRasterizations != textAfterFirst)
        state.SkipWithError("static labels were rasterised again after the first frame");
    if (r.stats().worldItems != 161)
        state.SkipWithError("the scene is not 150 sprites, a particle system and 10 labels");
}

BENCHMARK_CAPTURE(BM_RenderFrame, geometry, false, Turns::Quarter)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderFrame, offscreen, true, Turns::Quarter)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderFrame, offscreen_upright, true, Turns::None)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RenderFrame, offscreen_spinning, true, Turns::Spinning)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
