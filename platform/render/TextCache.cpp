/*
 * Lays out and rasterises a text once per key and returns the stored block on later calls. Get can
 * fill an entry in two stages: a layout-only call leaves it without a texture, and a later
 * rasterising call lays the text out again and adds one. Textures go back to the backend that made
 * them when entries are cleared or expire. EndFrame advances the frame count that Get stamps on
 * entries, which decides their age.
 */
#include "platform/render/TextCache.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>

#include "platform/render/RenderBackend.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRasterizer.h"

namespace vk {

TextCache::~TextCache() {
    Clear();
}

void TextCache::SetBackend(RenderBackend* backend) {
    // Clearing comes first because the old textures must be destroyed through the old backend.
    Clear();
    backend_ = backend;
}

FontSet& TextCache::fonts() {
    if (!fonts_) fonts_ = std::make_unique<FontSet>();
    return *fonts_;
}

void TextCache::Clear() {
    if (backend_)
        for (auto& [k, e] : entries_)
            if (e.block.texture) backend_->DestroyTexture(e.block.texture);
    entries_.clear();
}

std::string TextCache::Key(const std::string& text, const TextStyle& s, float boxW, float boxH,
                           float ps) const {
    // Only what changes the pixels goes in: the box matters only when wrapping or fitting.
    const float kw = (s.wrap || s.bestFit) ? boxW : 0.0f;
    const float kh = s.bestFit ? boxH : 0.0f;
    char buf[512];
    // The scale is rounded to 1/64, so 1.5 and 1.505 share an entry (both 96/64), drawn at
    // whichever came first, while 1.51 gets 97/64. Any style field that starts to affect layout or
    // pixels must be added here, or stale blocks will be returned.
    std::snprintf(
        buf, sizeof buf, "%g|%g,%g,%g,%g|%d|%d%d%d%d|%g,%g|%g|%g|%g,%g,%g,%g|%d|%g,%g|%g,%g,%g,%g|%g,%g|%g|",
        s.fontSize, s.color.r, s.color.g, s.color.b, s.color.a, static_cast<int>(HorizontalOf(s.alignment)),
        s.wrap, s.bestFit, s.richText, s.bold, s.minSize, s.maxSize, s.lineSpacing, s.outlineWidth,
        s.outlineColor.r, s.outlineColor.g, s.outlineColor.b, s.outlineColor.a, s.shadow, s.shadowOffset.x,
        s.shadowOffset.y, s.shadowColor.r, s.shadowColor.g, s.shadowColor.b, s.shadowColor.a, kw, kh,
        std::round(ps * 64.0f) / 64.0f);
    // Length first, so a font name never runs into the text.
    return std::string(buf) + std::to_string(s.font.size()) + ":" + s.font + "|" + text;
}

const TextBlock& TextCache::Get(const std::string& text, const TextStyle& style, float boxW, float boxH,
                                float ps, bool rasterize) {
    // Written as a negation so that NaN also falls back to 1.
    if (!(ps > 0)) ps = 1.0f;
    Entry& e = entries_[Key(text, style, boxW, boxH, ps)];
    e.lastUsed = frame_;
    // A new entry has fontPixels 0, so zero stands for "not laid out yet".
    const bool needLayout = e.block.fontPixels == 0;
    // Tests the flag and not the texture: text that yields no surface has no texture but must not
    // be rasterised again on each call.
    const bool needRaster = rasterize && backend_ && !e.block.rasterized;
    if (!needLayout && !needRaster) return e.block;

    FontSet& f = fonts();
    const auto spans = ParseRichText(text, style.fontSize, style.color, style.bold, style.richText);
    LayoutOptions o;
    o.lineSpacing = style.lineSpacing;
    o.align = HorizontalOf(style.alignment);
    o.font = style.font;
    // The 0.01 absorbs float error: a product of 199.995 becomes 200 pixels, not 199, which could
    // wrap a line that fits.
    o.maxWidth = style.wrap && boxW > 0 ? static_cast<int>(std::floor(boxW * ps + 0.01f)) : 0;
    int basePx = std::max(1, static_cast<int>(std::lround(style.fontSize * ps)));
    if (style.bestFit && style.fontSize > 0) {
        const int maxH = boxH > 0 ? static_cast<int>(std::floor(boxH * ps + 0.01f)) : 0;
        const int maxW = boxW > 0 ? static_cast<int>(std::floor(boxW * ps + 0.01f)) : 0;
        basePx = BestFitSize(f, spans, style.fontSize, static_cast<int>(std::lround(style.minSize * ps)),
                             static_cast<int>(std::lround(style.maxSize * ps)), o, maxW, maxH);
    }
    // Derived from the rounded size, not from ps: a size of 0.5 at 33 pixels per unit rounds from
    // 16.5 to 17, giving a scale of 34.
    o.sizeScale = style.fontSize > 0 ? static_cast<float>(basePx) / style.fontSize : ps;
    const TextLayout layout = LayoutText(f, spans, o);
    ++layouts_;
    e.block.fontPixels = basePx;
    e.block.blockWidth = layout.width;
    e.block.blockHeight = layout.height;

    if (needRaster) {
        TextEffects fx;
        fx.outline = static_cast<int>(std::lround(style.outlineWidth * ps));
        fx.outlineColor = style.outlineColor;
        fx.shadow = style.shadow;
        fx.shadowDx = static_cast<int>(std::lround(style.shadowOffset.x * ps));
        // The offset's y points up but surface rows run down, hence the sign: -0.03 at 100 pixels
        // per unit becomes 3 rows down.
        fx.shadowDy = static_cast<int>(std::lround(-style.shadowOffset.y * ps));
        fx.shadowColor = style.shadowColor;
        RasterizedText r = RasterizeText(f, layout, fx, backend_->maxTextureSize());
        ++rasterizations_;
        e.block.rasterized = true;
        if (r.surface) {
            e.block.texture = backend_->CreateTexture(r.surface);
            e.block.textureWidth = r.surface->w;
            e.block.textureHeight = r.surface->h;
            e.block.originX = r.originX;
            e.block.originY = r.originY;
            // The surface is freed here, after the texture is made and w and h are read.
            SDL_FreeSurface(r.surface);
        }
    }
    f.Trim();
    // The reference survives the adding of other texts, since unordered_map does not move its
    // elements, but not the erasing of this entry by EndFrame or Clear.
    return e.block;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With keepFrames at 300, an entry last used at frame 10 goes when the counter reaches
        // 311.
        if (frame_ - it->second.lastUsed > keepFrames) {
            if (backend_ && it->second.block.texture) backend_->DestroyTexture(it->second.block.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace vk
