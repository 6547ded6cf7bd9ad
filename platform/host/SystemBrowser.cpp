/*
 * Passes an address to SDL and logs SDL's own error text when the call reports failure.
 */
#include "platform/host/SystemBrowser.h"

#include <SDL2/SDL.h>

#include "platform/core/Log.h"

namespace vk {

bool OpenWithSystemBrowser(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    Log::Warning("The system could not open '" + address + "': " + SDL_GetError());
    return false;
}

}  // namespace vk
