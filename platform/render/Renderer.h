#pragma once
// The drawing subsystem. Each frame (Present) it draws the world through the main camera, sorted
// by sorting layer, order and hierarchy, then the screen layers (UI canvases) in their sort order,
// then the debug overlay. It also advances particle systems and animators (Frame), so headless
// runs simulate them too. The back end decides whether pixels are made (SdlRenderBackend) or only
// counted (NullRenderBackend, the default).
//
// Screen layers draw in screen pixels with the origin at the bottom-left (vk::Screen's size):
//   int id = Renderer::Of(runtime).AddScreenLayer(canvasSortOrder, [](Painter& p) {
//       p.DrawSprite("panel", rect, tint, options);  p.DrawText("Hi", rect, style);  });
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/core/Transform.h"
#include "platform/overlay/DebugOverlay.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextCache.h"

namespace vk {

class Runtime;
class Drawable;
class Animator;
class ParticleSystem;
class Painter;

struct RenderStats {
    long long frames = 0;          // frames presented
    int worldItems = 0;            // drawables drawn last frame
    int screenLayers = 0;          // screen layers drawn last frame
    int commands = 0;              // painter calls last frame
    int batches = 0;               // back-end draw calls last frame
    int triangles = 0;             // last frame
    int spriteRasterizations = 0;  // since start
    int textRasterizations = 0;    // since start
};

class Renderer : public Subsystem {
public:
    explicit Renderer(std::unique_ptr<RenderBackend> backend = nullptr);
    ~Renderer() override;

    // The runtime's renderer, added (headless) when it has none.
    static Renderer& Of(Runtime& runtime);

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    // The window, when the back end has one.
    Window* window() { return backend_->window(); }

    SpriteLibrary& sprites() { return sprites_; }
    TextCache& text() { return text_; }
    SortingLayers& sortingLayers() { return layers_; }
    DebugOverlay& overlay() { return overlay_; }

    // Screen-space drawing above the world, in ascending sortOrder (ties: the order added).
    using ScreenDrawFn = std::function<void(Painter&)>;
    int AddScreenLayer(int sortOrder, ScreenDrawFn draw);
    void SetScreenLayerOrder(int id, int sortOrder);
    void RemoveScreenLayer(int id);
    size_t screenLayerCount() const;

    // The frame as last presented, drawn again and read back (false in headless runs).
    bool ReadPixels(PixelImage& out);
    // Writes the current frame as a PNG.
    bool SaveScreenshot(const std::string& path);

    const RenderStats& stats() const { return stats_; }
    // The world drawables in the order last drawn (valid until objects are destroyed).
    const std::vector<Drawable*>& lastDrawOrder() const { return lastOrder_; }
    // World units to device pixels, as of the last frame.
    const Affine2& worldView() const { return worldView_; }
    // Screen pixels (origin bottom-left) to device pixels, as of the last frame.
    const Affine2& screenView() const { return screenView_; }

    // --- Subsystem ----------------------------------------------------------------------------
    void Frame(float dt, float unscaledDt) override;
    void Present() override;
    void EndFrame() override;
    void SceneUnloaded() override;
    int Order() const override { return 1000; }  // after everything else has settled

    // --- registration (Drawable, Animator, ParticleSystem) ------------------------------------
    void Register(Drawable* d);
    void Unregister(Drawable* d);
    void Register(Animator* a);
    void Unregister(Animator* a);
    void Register(ParticleSystem* p);
    void Unregister(ParticleSystem* p);
    // Seeds for effects' own random numbers, so effects never disturb the game's sequence.
    uint32_t NextEffectSeed() { return 0x9E3779B9u * ++seedCounter_; }

private:
    struct ScreenLayer {
        int id;
        int sortOrder;
        int sequence;
        ScreenDrawFn draw;
        bool removed = false;
    };
    void BuildFrame(bool pixels);
    void ComputeViews();

    // Declared before the back end so the back end (and its window) goes first.
    DebugOverlay overlay_;
    SortingLayers layers_;
    std::unique_ptr<RenderBackend> backend_;
    SpriteLibrary sprites_;
    TextCache text_;
    DrawList drawList_;
    Color clearColor_ = Color::Black();
    std::vector<Drawable*> drawables_;
    std::vector<Animator*> animators_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Drawable*> lastOrder_;
    std::vector<std::unique_ptr<ScreenLayer>> screenLayers_;
    int nextLayerId_ = 1;
    int layerSequence_ = 0;
    unsigned long long drawableSequence_ = 0;
    Affine2 worldView_;
    Affine2 screenView_;
    RenderStats stats_;
    bool haveFrame_ = false;
    uint32_t seedCounter_ = 0;
};

}  // namespace vk
