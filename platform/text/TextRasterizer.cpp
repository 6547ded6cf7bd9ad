/*
 * Paints a finished TextLayout by blending its glyphs onto a transparent surface. The surface is
 * sized from the layout plus margins for outline and shadow, then filled in passes from back to
 * front, and converted to straight alpha once at the end. Fonts are looked up by the same face,
 * boldness and size the layout measured with, so the glyphs match its positions.
 */
#include "platform/text/TextRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace vk {

namespace {

// Adding 0.5 rounds to the nearest value, so 0.5 becomes 128; the clamp keeps the cast in range.
Uint8 To8(float f) {
    return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Glyphs are rendered opaque and the colour's alpha is applied as a surface modifier, which scales
// their antialiased edges too.
void Blit(TTF_Font* font, const std::string& text, Color color, SDL_Surface* dst, int x, int y) {
    if (!font || text.empty()) return;
    SDL_Surface* g =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{To8(color.r), To8(color.g), To8(color.b), 255});
    if (!g) return;
    SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(g, To8(color.a));
    SDL_Rect at{x, y, g->w, g->h};
    SDL_BlitSurface(g, nullptr, dst, &at);
    SDL_FreeSurface(g);
}

// Blending onto a transparent surface leaves premultiplied colour; textures want straight alpha.
void Unpremultiply(SDL_Surface* s) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Alpha 0 would divide by zero, and at 255 both forms are equal.
            if (a == 0 || a == 255) continue;
            // Half the divisor is added for rounding: 64 at alpha 128 gives 16384 / 128 = 128.
            auto un = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
            row[x] = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
        }
    }
    SDL_UnlockSurface(s);
}

}  // namespace

RasterizedText RasterizeText(FontSet& fonts, const TextLayout& layout, const TextEffects& fx, int maxSide) {
    RasterizedText out;
    if (layout.width <= 0 || layout.height <= 0) return out;
    const int o = std::max(0, fx.outline);
    const int dx = fx.shadow ? fx.shadowDx : 0, dy = fx.shadow ? fx.shadowDy : 0;
    // Each side grows only where something sticks out. Outline 2 with a shadow at (3, -1) gives
    // left 2, right 5, top 3 and bottom 2.
    const int left = o + std::max(0, -dx), right = o + std::max(0, dx);
    const int top = o + std::max(0, -dy), bottom = o + std::max(0, dy);
    int w = layout.width + left + right, h = layout.height + top + bottom;
    if (w > maxSide || h > maxSide) {
        Log::Warning("Text block " + std::to_string(w) + "x" + std::to_string(h) + " cut to " +
                     std::to_string(maxSide));
        // The right and bottom are cropped; nothing is scaled and the origin stays put.
        w = std::min(w, maxSide);
        h = std::min(h, maxSide);
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return out;
    SDL_FillRect(s, nullptr, 0);
    out.surface = s;
    out.originX = left;
    out.originY = top;

    auto forEachRun = [&](auto&& draw) {
        for (const TextLine& line : layout.lines)
            for (const TextRun& r : line.runs) {
                TTF_Font* fill = fonts.Get(r.face, r.bold, r.size);
                if (!fill) continue;
                const int x = left + r.x;
                // Lowers smaller runs onto the shared baseline: with line ascent 30 and font
                // ascent 20, the run starts 10 pixels down.
                const int y = top + line.y + line.ascent - TTF_FontAscent(fill);
                draw(r, x, y);
            }
    };
    // Shadow under everything, outlines under every fill, so neighbouring letters never cover each other.
    if (fx.shadow)
        forEachRun([&](const TextRun& r, int x, int y) {
            // Outlined glyphs extend o pixels further on every side, so they are drawn o pixels up
            // and left to stay centred on the fill.
            if (o > 0)
                Blit(fonts.Get(r.face, r.bold, r.size, o), r.text, fx.shadowColor, s, x - o + dx, y - o + dy);
            else
                Blit(fonts.Get(r.face, r.bold, r.size), r.text, fx.shadowColor, s, x + dx, y + dy);
        });
    if (o > 0)
        forEachRun([&](const TextRun& r, int x, int y) {
            Blit(fonts.Get(r.face, r.bold, r.size, o), r.text, fx.outlineColor, s, x - o, y - o);
        });
    forEachRun([&](const TextRun& r, int x, int y) {
        Blit(fonts.Get(r.face, r.bold, r.size), r.text, r.color, s, x, y);
    });
    Unpremultiply(s);
    return out;
}

}  // namespace vk
