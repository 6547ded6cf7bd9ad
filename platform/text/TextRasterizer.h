#pragma once
// Draws a laid-out block of text into a 32-bit surface with straight alpha, with an optional
// outline and drop shadow.
#include "platform/core/Math.h"
#include "platform/text/TextLayout.h"

struct SDL_Surface;

namespace vk {

struct TextEffects {
    int outline = 0;  // pixels
    Color outlineColor = Color::Black();
    bool shadow = false;
    int shadowDx = 0, shadowDy = 0;  // pixels, y down
    Color shadowColor{0, 0, 0, 0.5f};
};

struct RasterizedText {
    SDL_Surface* surface = nullptr;  // the caller frees it (SDL_FreeSurface)
    int originX = 0, originY = 0;    // where the layout's top-left corner sits in the surface
};

// Null surface for an empty layout. Blocks larger than maxSide pixels are cut to it.
RasterizedText RasterizeText(FontSet& fonts, const TextLayout& layout, const TextEffects& effects,
                             int maxSide = 4096);

}  // namespace vk
