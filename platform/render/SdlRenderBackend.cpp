#include "platform/render/SdlRenderBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/overlay/DebugOverlay.h"

namespace vk {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateWindowed(const WindowOptions& options,
                                                                   std::string& error, bool forceSoftware) {
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->window_ = Window::Create(options, error);
    if (!b->window_) return nullptr;
    Uint32 flags = forceSoftware ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (Application::vSyncCount() > 0) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(b->window_->sdl(), -1, flags);
    if (!r && !forceSoftware) {
        Log::Warning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
        r = SDL_CreateRenderer(b->window_->sdl(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (!b->Init(r, error)) return nullptr;
    b->window_->SyncScreen();
    return b;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "The off-screen target needs a positive size";
        return nullptr;
    }
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!b->target_) {
        error = std::string("The off-screen target could not be made: ") + SDL_GetError();
        return nullptr;
    }
    if (!b->Init(SDL_CreateSoftwareRenderer(b->target_), error)) return nullptr;
    return b;
}

bool SdlRenderBackend::Init(SDL_Renderer* r, std::string& error) {
    if (!r) {
        error = std::string("No SDL renderer: ") + SDL_GetError();
        return false;
    }
    renderer_ = r;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) {
        rendererName_ = std::string("sdl-") + info.name;
        if (info.max_texture_width > 0) maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
        if (maxTexture_ <= 0) maxTexture_ = 4096;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return true;
}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
    textures_.clear();
    DebugOverlay::ShutdownBackend(renderer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    window_.reset();
}

void SdlRenderBackend::OutputSize(int& w, int& h) const {
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
}

TextureId SdlRenderBackend::CreateTexture(SDL_Surface* surface) {
    if (!surface) return 0;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!t) {
        Log::Warning(std::string("Texture could not be made: ") + SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    const TextureId id = nextId_++;
    textures_[id] = t;
    return id;
}

void SdlRenderBackend::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

void SdlRenderBackend::Clear(Color c) {
    const RGBA8 k = ToRGBA8(c);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::Draw(const DrawList& list) {
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
    const int* indices = list.indices().data();
    bool clipped = false;
    for (const DrawBatch& b : list.batches()) {
        if (b.clipped) {
            SDL_Rect r{b.clip.x, b.clip.y, b.clip.w, b.clip.h};
            if (r.w <= 0 || r.h <= 0) continue;  // clipped away entirely
            SDL_RenderSetClipRect(renderer_, &r);
            clipped = true;
        } else if (clipped) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipped = false;
        }
        SDL_Texture* tex = nullptr;
        if (b.texture) {
            auto it = textures_.find(b.texture);
            if (it == textures_.end()) continue;
            tex = it->second;
        }
        SDL_RenderGeometry(renderer_, tex, vertices + b.firstVertex, b.vertexCount, indices + b.firstIndex,
                           b.indexCount);
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderBackend::DrawOverlay(DebugOverlay& overlay, bool newFrame) {
    if (!window_) return;  // ImGui's platform back end needs a window
    overlay.Render(window_.get(), renderer_, newFrame);
}

bool SdlRenderBackend::ReadPixels(PixelImage& out) {
    int w = 0, h = 0;
    OutputSize(w, h);
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
        Log::Error(std::string("The frame could not be read back: ") + SDL_GetError());
        out = {};
        return false;
    }
    return true;
}

void SdlRenderBackend::Present() { SDL_RenderPresent(renderer_); }

}  // namespace vk
