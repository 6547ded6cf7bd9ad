/*
 * Hands out texture ids from a counter and keeps only each surface's size.
 */
#include "platform/render/NullRenderBackend.h"

#include <SDL2/SDL.h>

namespace vk {

TextureId NullRenderBackend::CreateTexture(SDL_Surface* surface) {
    if (!surface) return 0;
    TextureId id = nextId_++;
    textures_[id] = {surface->w, surface->h};
    return id;
}

}  // namespace vk
