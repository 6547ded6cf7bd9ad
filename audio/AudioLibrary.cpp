/*
 * Wraps the platform clip loader, passing a failed load on as nullopt.
 */
#include "audio/AudioLibrary.h"

#include "platform/audio/AudioClipLibrary.h"

namespace vk {

std::optional<AudioLibrary> AudioLibrary::Load(const std::string& resourcePath) {
    auto loaded = AudioClipLibrary::Load(resourcePath);
    if (!loaded) return std::nullopt;
    AudioLibrary library;
    // Moved, not copied: `loaded` ends with this call.
    library.clips = std::move(loaded->clips);
    return library;
}

}  // namespace vk
