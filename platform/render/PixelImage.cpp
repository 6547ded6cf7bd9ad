#include "platform/render/PixelImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/core/Log.h"

namespace vk {

Color PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool PixelImage::SavePng(const std::string& path) const {
    if (empty()) {
        Log::Error("Screenshot not written, there is no frame: " + path);
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height,
                                                        32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("Screenshot surface failed: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("Screenshot could not be written to " + path + ": " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace vk
