#include "platform/render/SdlRenderBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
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
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
        if (software_ && tex)
            DrawBatchAsBlits(tex, vertices + b.firstVertex, b.vertexCount, indices + b.firstIndex, b.indexCount);
        else
            SDL_RenderGeometry(renderer_, tex, vertices + b.firstVertex, b.vertexCount, indices + b.firstIndex,
                               b.indexCount);
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

// SDL's software renderer fills triangles pixel by pixel, several times slower than its blitters.
// Textured quads that are axis-aligned rectangles in one colour (most sprites, tiles, slices and
// all text) go through SDL_RenderCopyF instead; everything else stays geometry, in the same order.
void SdlRenderBackend::DrawBatchAsBlits(SDL_Texture* tex, const SDL_Vertex* v, int vertexCount, const int* idx,
                                        int indexCount) {
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    auto sameColor = [](const SDL_Color& a, const SDL_Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    int pending = 0;  // first index not yet drawn
    auto flushGeometry = [&](int to) {
        if (to > pending) SDL_RenderGeometry(renderer_, tex, v, vertexCount, idx + pending, to - pending);
    };
    for (int i = 0; i + 6 <= indexCount; i += 6) {
        const int* q = idx + i;
        // Painter's quads: corners a b c d as triangles a-b-c and a-c-d.
        if (q[3] != q[0] || q[4] != q[2]) continue;
        const SDL_Vertex &a = v[q[0]], &b = v[q[1]], &c = v[q[2]], &d = v[q[5]];
        const bool rect = same(a.position.y, b.position.y) && same(b.position.x, c.position.x) &&
                          same(c.position.y, d.position.y) && same(d.position.x, a.position.x) &&
                          same(a.tex_coord.y, b.tex_coord.y) && same(b.tex_coord.x, c.tex_coord.x) &&
                          same(c.tex_coord.y, d.tex_coord.y) && same(d.tex_coord.x, a.tex_coord.x);
        if (!rect || !sameColor(a.color, b.color) || !sameColor(a.color, c.color) || !sameColor(a.color, d.color))
            continue;
        // Corners sorted by position: the texture range follows, flipped where it runs backwards.
        const bool flipX = (c.position.x < a.position.x) != (c.tex_coord.x < a.tex_coord.x);
        const bool flipY = (c.position.y < a.position.y) != (c.tex_coord.y < a.tex_coord.y);
        const float u0 = std::min(a.tex_coord.x, c.tex_coord.x) * tw, u1 = std::max(a.tex_coord.x, c.tex_coord.x) * tw;
        const float v0 = std::min(a.tex_coord.y, c.tex_coord.y) * th, v1 = std::max(a.tex_coord.y, c.tex_coord.y) * th;
        SDL_Rect src{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)), 0, 0};
        src.w = static_cast<int>(std::lround(u1)) - src.x;
        src.h = static_cast<int>(std::lround(v1)) - src.y;
        const SDL_FRect dst{std::min(a.position.x, c.position.x), std::min(a.position.y, c.position.y),
                            std::fabs(c.position.x - a.position.x), std::fabs(c.position.y - a.position.y)};
        if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
        flushGeometry(i);
        pending = i + 6;
        SDL_SetTextureColorMod(tex, a.color.r, a.color.g, a.color.b);
        SDL_SetTextureAlphaMod(tex, a.color.a);
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    flushGeometry(indexCount);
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
