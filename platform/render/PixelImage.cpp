/*
 * Converts between tightly packed RGBA bytes and image files through SDL surfaces, reporting
 * failure as false from SavePng and as an empty image from Load.
 */
#include "platform/render/PixelImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "platform/core/Log.h"

namespace vk {

Color PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    // Widening y first keeps the product out of int range limits. In an image 4 wide, pixel (2, 1)
    // starts at byte 24.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool PixelImage::SavePng(const std::string& path) const {
    if (empty()) {
        Log::Error("Screenshot not written, there is no frame: " + path);
        return false;
    }
    // The surface borrows the pixel memory, so rgba must outlive it, and freeing the surface
    // leaves the vector intact.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("Screenshot surface failed: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("Screenshot could not be written to " + path + ": " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

PixelImage PixelImage::Load(const std::string& path) {
    PixelImage out;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("Image could not be read: " + path + " (" + IMG_GetError() + ")");
        return out;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the conversion is checked, so both outcomes release it.
    SDL_FreeSurface(loaded);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    // Copied row by row because a surface's pitch may exceed width * 4.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * out.width * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace vk
