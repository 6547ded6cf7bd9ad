#pragma once
// Laid-out text as textures, keyed by the text, its style, its box and the device pixel scale, so
// a label that does not change is rasterised once and then costs one quad per frame. Entries that
// go unused for a few seconds are dropped.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/DrawList.h"
#include "platform/text/FontSet.h"
#include "platform/text/TextStyle.h"

namespace vk {

class RenderBackend;

struct TextBlock {
    TextureId texture = 0;
    int textureWidth = 0, textureHeight = 0;  // device pixels, outline and shadow included
    int originX = 0, originY = 0;             // the block's top-left inside the texture
    int blockWidth = 0, blockHeight = 0;      // the laid-out text in device pixels
    int fontPixels = 0;                       // the base size used (after best fit)
    bool rasterized = false;
};

class TextCache {
public:
    explicit TextCache(RenderBackend* backend = nullptr) : backend_(backend) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    void SetBackend(RenderBackend* backend);
    // Opened on first use; ok() false (and one error naming the file) when a font is missing.
    FontSet& fonts();

    // `boxWidth`/`boxHeight` in the caller's units (wrapping and best fit use them; 0: unbounded);
    // `pixelScale` is device pixels per caller unit. rasterize false only lays out.
    const TextBlock& Get(const std::string& text, const TextStyle& style, float boxWidth, float boxHeight,
                         float pixelScale, bool rasterize = true);

    // Ages the entries; call once per frame after drawing.
    void EndFrame();
    void Clear();

    int rasterizations() const { return rasterizations_; }
    int layouts() const { return layouts_; }
    size_t size() const { return entries_.size(); }
    // Frames an unused entry survives.
    int keepFrames = 300;

private:
    struct Entry {
        TextBlock block;
        long long lastUsed = 0;
    };
    std::string Key(const std::string& text, const TextStyle& style, float boxWidth, float boxHeight,
                    float pixelScale) const;

    RenderBackend* backend_;
    std::unique_ptr<FontSet> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    long long frame_ = 0;
    int rasterizations_ = 0;
    int layouts_ = 0;
};

}  // namespace vk
