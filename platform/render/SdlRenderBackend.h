#pragma once
// Draws through SDL_Renderer: into a window (accelerated when the machine has a GPU, software
// otherwise or when that fails), or into an off-screen surface with SDL's software renderer
// (tests, benchmarks, no video driver needed).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/RenderBackend.h"
#include "platform/render/Window.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_Color;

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
    // Memory held in scaled and turned copies (software drawing).
    size_t copyBytes() const { return variantBytes_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    SdlRenderBackend() = default;
    bool Init(SDL_Renderer* renderer, std::string& error);
    SDL_Texture* SoftwareTexture(SDL_Surface* surface, SDL_Surface*& pixels);
    // A texture and, in software, a view of its pixels (ARGB8888) for making scaled and turned copies.
    struct TextureSlot {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
        int width = 0, height = 0;
        uint32_t mod = 0xFFFFFFFF;  // colour and alpha modulation last set, RGBA
        bool opaque = false;        // every pixel's alpha is 255
        bool copying = false;       // blend mode none rather than blend
    };
    // A copy of part of a texture scaled to a pixel size, flipped, and (angle >= 0) turned by
    // whole degrees; `mirror` is a flip the turned quad itself makes.
    struct VariantKey {
        TextureId texture = 0;
        int16_t sx = 0, sy = 0, sw = 0, sh = 0;
        int16_t w = 0, h = 0;
        int16_t angle = -1;
        uint8_t flips = 0;  // 1 horizontal, 2 vertical, 4 mirror
        bool operator==(const VariantKey&) const = default;
    };
    struct VariantKeyHash {
        size_t operator()(const VariantKey& k) const;
    };
    struct Variant {
        TextureSlot slot;
        long long lastUsed = 0;
    };

    void DrawBatchAsBlits(TextureId id, TextureSlot& slot, const SDL_Vertex* vertices, int vertexCount,
                          const int* indices, int indexCount);
    Variant* Scaled(TextureId id, TextureSlot& slot, const SDL_Rect& src, int w, int h, uint8_t flips);
    Variant* SteadyScaled(TextureId id, TextureSlot& slot, const SDL_Rect& src, int w, int h, uint8_t flips);
    Variant* Turned(const VariantKey& key, Variant& upright);
    void Blit(TextureSlot& slot, const SDL_Rect* src, const SDL_Rect& dst, const SDL_Color& color);
    void Modulate(TextureSlot& slot, const SDL_Color& color);
    void SetCopying(TextureSlot& slot, bool copy);
    void ResetModulation(TextureSlot& slot);
    void TrimVariants();
    void DropVariants(TextureId id);

    std::unique_ptr<Window> window_;
    bool keepHidden_ = false;        // asked for a hidden window: it stays hidden
    SDL_Surface* target_ = nullptr;  // off-screen mode
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_ = "sdl";
    int maxTexture_ = 4096;
    TextureId nextId_ = 1;
    std::unordered_map<TextureId, TextureSlot> textures_;
    std::unordered_map<VariantKey, Variant, VariantKeyHash> variants_;
    std::unordered_map<VariantKey, long long, VariantKeyHash>
        uncachedSeen_;  // frame a size or turn was last drawn uncached
    size_t variantBytes_ = 0;
    long long frame_ = 0;
    bool overlayStarted_ = false;
    bool software_ = false;
};

}  // namespace vk
