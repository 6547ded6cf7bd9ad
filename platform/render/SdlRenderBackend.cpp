#include "platform/render/SdlRenderBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/overlay/DebugOverlay.h"

namespace vk {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
// Whether the machine has a GPU the accelerated renderer could use: a DRM render node. Without
// one, GL is a software rasteriser (Mesa's llvmpipe), which loads LLVM and a thread per core
// (some 70 MiB and 60 ms at start-up) to draw what SDL's own software renderer draws at a quarter
// of its CPU time.
bool HasRenderNode() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// SDL's own choice of driver (SDL_RENDER_DRIVER) is left to it.
bool DrawInSoftware(bool forced) {
    if (forced) return true;
    const char* chosen = std::getenv("SDL_RENDER_DRIVER");
    return (chosen == nullptr || *chosen == '\0') && !HasRenderNode();
}
}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateWindowed(const WindowOptions& options,
                                                                   std::string& error, bool forceSoftware) {
    forceSoftware = DrawInSoftware(forceSoftware);
    // The window's own pixels, not a GL texture behind it: that would load GL after all.
    if (forceSoftware) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->keepHidden_ = options.hidden;
    WindowOptions hidden = options;
    hidden.hidden = true;
    b->window_ = Window::Create(hidden, error);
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

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height,
                                                                    std::string& error) {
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
        if (info.max_texture_width > 0)
            maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
        if (maxTexture_ <= 0) maxTexture_ = 4096;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return true;
}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [key, v] : variants_) SDL_DestroyTexture(v.slot.texture);
    variants_.clear();
    for (auto& [id, t] : textures_) {
        SDL_DestroyTexture(t.texture);
        if (t.pixels) SDL_FreeSurface(t.pixels);
    }
    textures_.clear();
    DebugOverlay::ShutdownBackend(renderer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    window_.reset();
}

void SdlRenderBackend::OutputSize(int& w, int& h) const {
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
}

// In software a texture is itself a surface in memory. It is made ARGB8888 like the target, so
// blits take SDL's fast blending path, and streaming, so its own pixels can be reached: those
// are what scaled and turned copies are made from, rather than a second copy of the picture
// (which held a third of the window's memory).
SDL_Texture* SdlRenderBackend::SoftwareTexture(SDL_Surface* surface, SDL_Surface*& pixels) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       converted->w, converted->h);
    void* memory = nullptr;
    int pitch = 0;
    if (t && SDL_LockTexture(t, nullptr, &memory, &pitch) == 0) {
        // The software renderer hands out the texture's own surface, which stays where it is for
        // the texture's life (a streaming texture is never run-length encoded).
        const auto* from = static_cast<const Uint8*>(converted->pixels);
        for (int y = 0; y < converted->h; ++y)
            std::memcpy(static_cast<Uint8*>(memory) + y * pitch, from + y * converted->pitch,
                        static_cast<size_t>(converted->w) * 4);
        SDL_UnlockTexture(t);
        pixels = SDL_CreateRGBSurfaceWithFormatFrom(memory, converted->w, converted->h, 32, pitch,
                                                    SDL_PIXELFORMAT_ARGB8888);
    }
    SDL_FreeSurface(converted);
    if (!pixels && t) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    return t;
}

TextureId SdlRenderBackend::CreateTexture(SDL_Surface* surface) {
    if (!surface) return 0;
    SDL_Surface* pixels = nullptr;
    SDL_Texture* t =
        software_ ? SoftwareTexture(surface, pixels) : SDL_CreateTextureFromSurface(renderer_, surface);
    if (!t) {
        Log::Warning(std::string("Texture could not be made: ") + SDL_GetError());
        return 0;
    }
    // Opaque pictures (backgrounds, walls) are copied instead of blended when drawn untinted.
    bool opaque = false;
    if (pixels) {
        opaque = true;
        for (int y = 0; y < pixels->h && opaque; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) +
                                                              y * pixels->pitch);
            opaque = std::all_of(row, row + pixels->w, [](Uint32 p) { return (p >> 24) == 0xFF; });
        }
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    const TextureId id = nextId_++;
    textures_[id] = TextureSlot{t, pixels, surface->w, surface->h, 0xFFFFFFFF, opaque};
    return id;
}

void SdlRenderBackend::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    DropVariants(id);
    SDL_DestroyTexture(it->second.texture);
    if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
    textures_.erase(it);
}

void SdlRenderBackend::Clear(Color c) {
    ++frame_;
    if (frame_ % 64 == 0) TrimVariants();
    const RGBA8 k = ToRGBA8(c);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (target_ && !SDL_MUSTLOCK(target_)) {
        // SDL clears with streaming stores that bypass the cache, so every blit of the frame then
        // reads the target back from memory; an ordinary fill leaves it in the cache (measured:
        // the bench frame about 1.5 ms cheaper). The off-screen target is ours to write.
        SDL_RenderFlush(renderer_);
        const Uint32 pixel = 0xFF000000u | Uint32(k.r) << 16 | Uint32(k.g) << 8 | k.b;
        auto* bytes = static_cast<Uint8*>(target_->pixels);
        for (int y = 0; y < target_->h; ++y)
            std::fill_n(reinterpret_cast<Uint32*>(bytes + y * target_->pitch), target_->w, pixel);
        return;
    }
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
        if (!b.texture) {
            SDL_RenderGeometry(renderer_, nullptr, vertices + b.firstVertex, b.vertexCount,
                               indices + b.firstIndex, b.indexCount);
            continue;
        }
        auto it = textures_.find(b.texture);
        if (it == textures_.end()) continue;
        TextureSlot& slot = it->second;
        if (slot.pixels) {
            DrawBatchAsBlits(b.texture, slot, vertices + b.firstVertex, b.vertexCount, indices + b.firstIndex,
                             b.indexCount);
        } else {
            ResetModulation(slot);
            SDL_RenderGeometry(renderer_, slot.texture, vertices + b.firstVertex, b.vertexCount,
                               indices + b.firstIndex, b.indexCount);
        }
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

size_t SdlRenderBackend::VariantKeyHash::operator()(const VariantKey& k) const {
    uint64_t h = k.texture;
    for (uint64_t part :
         {uint64_t(uint16_t(k.sx)) << 16 | uint16_t(k.sy), uint64_t(uint16_t(k.sw)) << 16 | uint16_t(k.sh),
          uint64_t(uint16_t(k.w)) << 16 | uint16_t(k.h), uint64_t(uint16_t(k.angle)) << 8 | k.flips})
        h = (h ^ part) * 0x100000001B3ull + (h >> 29);
    return static_cast<size_t>(h);
}

// SDL's software renderer fills triangles pixel by pixel, and scales a blended blit through
// temporary surfaces made on every call; a straight same-format blit is many times cheaper.
// So each textured quad in one colour that is a (possibly turned) rectangle of a texture
// rectangle becomes a 1:1 blit: of the texture itself when drawn at its own size, else of a
// copy scaled (and flipped) once, and when turned, of a copy turned to the whole degree. A turn
// is only kept once the same turn is drawn in two frames running, so a spinning body does not
// fill the cache; until then SDL turns the scaled copy each frame. Everything else stays
// geometry, in the same order.
void SdlRenderBackend::DrawBatchAsBlits(TextureId id, TextureSlot& slot, const SDL_Vertex* v, int vertexCount,
                                        const int* idx, int indexCount) {
    auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    auto sameColor = [](const SDL_Color& a, const SDL_Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    const float tw = static_cast<float>(slot.width), th = static_cast<float>(slot.height);
    int pending = 0;  // first index not yet drawn
    auto flushGeometry = [&](int to) {
        if (to <= pending) return;
        ResetModulation(slot);
        SDL_RenderGeometry(renderer_, slot.texture, v, vertexCount, idx + pending, to - pending);
    };
    for (int i = 0; i + 6 <= indexCount; i += 6) {
        const int* q = idx + i;
        // Painter's quads: corners a b c d as triangles a-b-c and a-c-d.
        if (q[3] != q[0] || q[4] != q[2]) continue;
        const SDL_Vertex &a = v[q[0]], &b = v[q[1]], &c = v[q[2]], &d = v[q[5]];
        const bool texRect = same(a.tex_coord.y, b.tex_coord.y) && same(b.tex_coord.x, c.tex_coord.x) &&
                             same(c.tex_coord.y, d.tex_coord.y) && same(d.tex_coord.x, a.tex_coord.x);
        if (!texRect || !sameColor(a.color, b.color) || !sameColor(a.color, c.color) ||
            !sameColor(a.color, d.color))
            continue;
        const float abx = b.position.x - a.position.x, aby = b.position.y - a.position.y;
        const float adx = d.position.x - a.position.x, ady = d.position.y - a.position.y;
        const float ab = std::hypot(abx, aby), ad = std::hypot(adx, ady);
        if (ab < 0.5f || ad < 0.5f) continue;
        // A rectangle: right angle at a, c opposite a.
        if (std::fabs(abx * adx + aby * ady) > 1e-3f * ab * ad ||
            std::fabs(a.position.x + abx + adx - c.position.x) > 1e-2f ||
            std::fabs(a.position.y + aby + ady - c.position.y) > 1e-2f)
            continue;
        const float u0 = std::min(a.tex_coord.x, c.tex_coord.x) * tw,
                    u1 = std::max(a.tex_coord.x, c.tex_coord.x) * tw;
        const float v0 = std::min(a.tex_coord.y, c.tex_coord.y) * th,
                    v1 = std::max(a.tex_coord.y, c.tex_coord.y) * th;
        SDL_Rect src{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)), 0, 0};
        src.w = static_cast<int>(std::lround(u1)) - src.x;
        src.h = static_cast<int>(std::lround(v1)) - src.y;
        if (src.w <= 0 || src.h <= 0) continue;

        if (same(aby, 0.0f) && same(adx, 0.0f)) {
            // Axis-aligned: corners sorted by position, the texture range flipped where it runs backwards.
            const SDL_Rect dst = [&] {
                const int x0 = static_cast<int>(std::lround(std::min(a.position.x, c.position.x)));
                const int y0 = static_cast<int>(std::lround(std::min(a.position.y, c.position.y)));
                const int x1 = static_cast<int>(std::lround(std::max(a.position.x, c.position.x)));
                const int y1 = static_cast<int>(std::lround(std::max(a.position.y, c.position.y)));
                return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
            }();
            if (dst.w <= 0 || dst.h <= 0) continue;
            const bool flipX = (c.position.x < a.position.x) != (c.tex_coord.x < a.tex_coord.x);
            const bool flipY = (c.position.y < a.position.y) != (c.tex_coord.y < a.tex_coord.y);
            const uint8_t flips = (flipX ? 1 : 0) | (flipY ? 2 : 0);
            flushGeometry(i);
            pending = i + 6;
            if (!flips && dst.w == src.w && dst.h == src.h) {
                Blit(slot, &src, dst, a.color);
            } else if (Variant* copy = SteadyScaled(id, slot, src, dst.w, dst.h, flips)) {
                Blit(copy->slot, nullptr, dst, a.color);
            } else {
                // SDL scales (and flips) it this frame.
                Modulate(slot, a.color);
                SetCopying(slot, slot.opaque && a.color.a == 255);
                const int flip =
                    ((flips & 1) ? SDL_FLIP_HORIZONTAL : 0) | ((flips & 2) ? SDL_FLIP_VERTICAL : 0);
                SDL_RenderCopyEx(renderer_, slot.texture, &src, &dst, 0.0, nullptr,
                                 static_cast<SDL_RendererFlip>(flip));
            }
            continue;
        }

        // Turned. The upright copy runs a->b along x and a->d along y; the quad itself flips it
        // when a->b->d turns the other way.
        const int w = static_cast<int>(std::lround(ab)), h = static_cast<int>(std::lround(ad));
        const uint8_t flips =
            (b.tex_coord.x < a.tex_coord.x ? 1 : 0) | (d.tex_coord.y < a.tex_coord.y ? 2 : 0);
        Variant* upright = Scaled(id, slot, src, w, h, flips);
        if (!upright) continue;
        const bool mirror = abx * ady - aby * adx < 0.0f;
        const float degrees = std::atan2(aby, abx) * 57.29577951f;
        VariantKey key{id,
                       static_cast<int16_t>(src.x),
                       static_cast<int16_t>(src.y),
                       static_cast<int16_t>(src.w),
                       static_cast<int16_t>(src.h),
                       static_cast<int16_t>(w),
                       static_cast<int16_t>(h),
                       static_cast<int16_t>((std::lround(degrees) % 360 + 360) % 360),
                       static_cast<uint8_t>(flips | (mirror ? 4 : 0))};
        Variant* turned = nullptr;
        auto found = variants_.find(key);
        if (found != variants_.end()) {
            turned = &found->second;
            turned->lastUsed = frame_;
        } else {
            auto seen = uncachedSeen_.find(key);
            if (seen != uncachedSeen_.end() && seen->second >= frame_ - 1) {
                turned = Turned(key, *upright);
                uncachedSeen_.erase(seen);
            } else {
                uncachedSeen_[key] = frame_;
            }
        }
        flushGeometry(i);
        pending = i + 6;
        if (turned) {
            const float cx = (a.position.x + c.position.x) * 0.5f, cy = (a.position.y + c.position.y) * 0.5f;
            const SDL_Rect dst{static_cast<int>(std::lround(cx - turned->slot.width * 0.5f)),
                               static_cast<int>(std::lround(cy - turned->slot.height * 0.5f)),
                               turned->slot.width, turned->slot.height};
            Blit(turned->slot, nullptr, dst, a.color);
        } else {
            // SDL turns the upright copy itself (unsmoothed: it is moving, and it is cheaper so).
            const float cx = (a.position.x + c.position.x) * 0.5f, cy = (a.position.y + c.position.y) * 0.5f;
            const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, static_cast<float>(w), static_cast<float>(h)};
            Modulate(upright->slot, a.color);
            SetCopying(upright->slot, false);  // the corners outside the turned sprite stay clear
            SDL_RenderCopyExF(renderer_, upright->slot.texture, nullptr, &dst, degrees, nullptr,
                              mirror ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        }
    }
    flushGeometry(indexCount);
}

SdlRenderBackend::Variant* SdlRenderBackend::Scaled(TextureId id, TextureSlot& slot, const SDL_Rect& src,
                                                    int w, int h, uint8_t flips) {
    const VariantKey key{id,
                         static_cast<int16_t>(src.x),
                         static_cast<int16_t>(src.y),
                         static_cast<int16_t>(src.w),
                         static_cast<int16_t>(src.h),
                         static_cast<int16_t>(w),
                         static_cast<int16_t>(h),
                         -1,
                         flips};
    auto it = variants_.find(key);
    if (it != variants_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    if (w <= 0 || h <= 0 || w > maxTexture_ || h > maxTexture_) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Rect from = src, to{0, 0, w, h};
    if (SDL_SoftStretchLinear(slot.pixels, &from, s, &to) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // SDL has no surface flip; swap rows and columns of the small copy.
    auto row = [s](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    };
    if (flips & 1)
        for (int y = 0; y < h; ++y) std::reverse(row(y), row(y) + w);
    if (flips & 2)
        for (int y = 0; y < h / 2; ++y) std::swap_ranges(row(y), row(y) + w, row(h - 1 - y));
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);  // drawn 1:1 or turned unsmoothed; see Turned
    Variant& v = variants_[key];
    v.slot = TextureSlot{t, nullptr, w, h, 0xFFFFFFFF, slot.opaque};
    v.lastUsed = frame_;
    variantBytes_ += static_cast<size_t>(w) * h * 4;
    return &v;
}

// A size drawn for one frame only (a panel scaling in, a pulse) is not worth a copy: only a size
// also drawn the frame before is kept. A scale tween once left a copy for every frame of it.
SdlRenderBackend::Variant* SdlRenderBackend::SteadyScaled(TextureId id, TextureSlot& slot,
                                                          const SDL_Rect& src, int w, int h, uint8_t flips) {
    const VariantKey key{id,
                         static_cast<int16_t>(src.x),
                         static_cast<int16_t>(src.y),
                         static_cast<int16_t>(src.w),
                         static_cast<int16_t>(src.h),
                         static_cast<int16_t>(w),
                         static_cast<int16_t>(h),
                         -1,
                         flips};
    if (variants_.count(key)) return Scaled(id, slot, src, w, h, flips);
    auto seen = uncachedSeen_.find(key);
    if (seen != uncachedSeen_.end() && seen->second >= frame_ - 1) {
        uncachedSeen_.erase(seen);
        return Scaled(id, slot, src, w, h, flips);
    }
    uncachedSeen_[key] = frame_;
    return nullptr;
}

SdlRenderBackend::Variant* SdlRenderBackend::Turned(const VariantKey& key, Variant& upright) {
    // SDL turns the upright copy, smoothed, into a box with a pixel to spare all round; alpha is
    // copied as it is, so the box stays clear outside the sprite.
    const double turn = key.angle / 57.29577951308232;
    const double cs = std::fabs(std::cos(turn)), sn = std::fabs(std::sin(turn));
    const int bw = 2 * (static_cast<int>(std::ceil((key.w * cs + key.h * sn) * 0.5)) + 1);
    const int bh = 2 * (static_cast<int>(std::ceil((key.w * sn + key.h * cs) * 0.5)) + 1);
    if (bw > maxTexture_ || bh > maxTexture_) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bw, bh);
    if (!t) return nullptr;
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    Modulate(upright.slot, SDL_Color{255, 255, 255, 255});
    SDL_SetTextureBlendMode(upright.slot.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(upright.slot.texture, SDL_ScaleModeLinear);
    const SDL_FRect dst{(bw - key.w) * 0.5f, (bh - key.h) * 0.5f, static_cast<float>(key.w),
                        static_cast<float>(key.h)};
    SDL_RenderCopyExF(renderer_, upright.slot.texture, nullptr, &dst, key.angle, nullptr,
                      (key.flips & 4) ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    SDL_SetRenderTarget(renderer_, nullptr);  // runs the queued turn before the modes go back
    SDL_SetTextureScaleMode(upright.slot.texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(upright.slot.texture, SDL_BLENDMODE_BLEND);
    upright.slot.copying = false;
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    Variant& v = variants_[key];
    v.slot = TextureSlot{t, nullptr, bw, bh};
    v.lastUsed = frame_;
    variantBytes_ += static_cast<size_t>(bw) * bh * 4;
    return &v;
}

void SdlRenderBackend::Blit(TextureSlot& slot, const SDL_Rect* src, const SDL_Rect& dst,
                            const SDL_Color& color) {
    Modulate(slot, color);
    SetCopying(slot, slot.opaque && color.a == 255);
    SDL_RenderCopy(renderer_, slot.texture, src, &dst);
}

void SdlRenderBackend::Modulate(TextureSlot& slot, const SDL_Color& color) {
    const uint32_t mod = uint32_t(color.r) << 24 | uint32_t(color.g) << 16 | uint32_t(color.b) << 8 | color.a;
    if (mod != slot.mod) {
        SDL_SetTextureColorMod(slot.texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(slot.texture, color.a);
        slot.mod = mod;
    }
}

void SdlRenderBackend::ResetModulation(TextureSlot& slot) {
    Modulate(slot, SDL_Color{255, 255, 255, 255});
    SetCopying(slot, false);  // geometry may carry its own alpha
}

void SdlRenderBackend::SetCopying(TextureSlot& slot, bool copy) {
    if (slot.copying == copy) return;
    SDL_SetTextureBlendMode(slot.texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    slot.copying = copy;
}

// Copies not drawn for a while go; so do all but the most recent when they pass the budget.
void SdlRenderBackend::TrimVariants() {
    constexpr long long kUnusedFrames = 240;
    constexpr size_t kBudget = size_t(48) << 20;
    long long cutoff = frame_ - kUnusedFrames;
    if (variantBytes_ > kBudget) {
        std::vector<long long> ages;
        ages.reserve(variants_.size());
        for (const auto& [key, v] : variants_) ages.push_back(v.lastUsed);
        std::sort(ages.begin(), ages.end());
        cutoff = std::max(cutoff, ages[ages.size() / 2]);
    }
    for (auto it = variants_.begin(); it != variants_.end();) {
        if (it->second.lastUsed < cutoff) {
            variantBytes_ -= static_cast<size_t>(it->second.slot.width) * it->second.slot.height * 4;
            SDL_DestroyTexture(it->second.slot.texture);
            it = variants_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(uncachedSeen_, [&](const auto& e) { return e.second < frame_ - 1; });
}

void SdlRenderBackend::DropVariants(TextureId id) {
    for (auto it = variants_.begin(); it != variants_.end();) {
        if (it->first.texture == id) {
            variantBytes_ -= static_cast<size_t>(it->second.slot.width) * it->second.slot.height * 4;
            SDL_DestroyTexture(it->second.slot.texture);
            it = variants_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(uncachedSeen_, [&](const auto& e) { return e.first.texture == id; });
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

void SdlRenderBackend::Present() {
    // The window opens hidden and appears with its first frame, so no empty frame shows first.
    if (window_ && (SDL_GetWindowFlags(window_->sdl()) & SDL_WINDOW_HIDDEN) && !keepHidden_)
        SDL_ShowWindow(window_->sdl());
    SDL_RenderPresent(renderer_);
}

}  // namespace vk
