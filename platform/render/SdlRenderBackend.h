#pragma once
// Draws through SDL_Renderer: into a window (accelerated, falling back to software), or into an
// off-screen surface with SDL's software renderer (tests, benchmarks, no video driver needed).
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/RenderBackend.h"
#include "platform/render/Window.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace vk {

class SdlRenderBackend : public RenderBackend {
public:
    // A window and a renderer on it; vertical sync follows Application::vSyncCount(). Null with the
    // reason in `error` on failure.
    static std::unique_ptr<SdlRenderBackend> CreateWindowed(const WindowOptions& options, std::string& error,
                                                            bool forceSoftware = false);
    // An off-screen target of the given pixel size.
    static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width, int height, std::string& error);
    ~SdlRenderBackend() override;

    const char* name() const override { return rendererName_.c_str(); }
    bool drawsPixels() const override { return true; }
    void OutputSize(int& width, int& height) const override;
    int maxTextureSize() const override { return maxTexture_; }

    TextureId CreateTexture(SDL_Surface* surface) override;
    void DestroyTexture(TextureId id) override;
    int textureCount() const override { return static_cast<int>(textures_.size()); }

    void Clear(Color color) override;
    void Draw(const DrawList& list) override;
    void DrawOverlay(DebugOverlay& overlay, bool newFrame) override;
    bool ReadPixels(PixelImage& out) override;
    void Present() override;

    Window* window() override { return window_.get(); }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    SdlRenderBackend() = default;
    bool Init(SDL_Renderer* renderer, std::string& error);
    void DrawBatchAsBlits(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                          int indexCount);

    std::unique_ptr<Window> window_;
    SDL_Surface* target_ = nullptr;  // off-screen mode
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_ = "sdl";
    int maxTexture_ = 4096;
    TextureId nextId_ = 1;
    std::unordered_map<TextureId, SDL_Texture*> textures_;
    bool overlayStarted_ = false;
    bool software_ = false;
};

}  // namespace vk
