#pragma once
// What the renderer needs from a graphics back end: textures, batched triangles, clear, present
// and read-back. SdlRenderBackend draws; NullRenderBackend (headless runs) only keeps count.
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/PixelImage.h"

struct SDL_Surface;

namespace vk {

class Window;
class DebugOverlay;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // False for back ends that draw nothing; the renderer then skips geometry and rasterising.
    virtual bool drawsPixels() const = 0;
    // Size of the drawing surface in device pixels.
    virtual void OutputSize(int& width, int& height) const = 0;
    virtual int maxTextureSize() const { return 4096; }

    // A texture from a 32-bit surface with straight alpha; 0 on failure. The surface stays the caller's.
    virtual TextureId CreateTexture(SDL_Surface* surface) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    virtual int textureCount() const = 0;

    virtual void Clear(Color color) = 0;
    virtual void Draw(const DrawList& list) = 0;
    // Immediate-mode overlay on top of everything; back ends without a window ignore it.
    virtual void DrawOverlay(DebugOverlay& /*overlay*/, bool /*newFrame*/) {}
    // The frame drawn so far (before Present).
    virtual bool ReadPixels(PixelImage& out) = 0;
    virtual void Present() = 0;

    // The window this back end draws into, if any.
    virtual Window* window() { return nullptr; }
};

}  // namespace vk
