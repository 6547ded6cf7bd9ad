#pragma once
// The game's clip collection: every sound effect and music track, read from the asset
// "AudioLibrary" ({"clips": [{"name": ..., "file": ...}, ...]}).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace vk {

class AudioLibrary {
public:
    static constexpr const char* kResourcePath = "AudioLibrary";

    // Nothing when the asset is missing or unreadable (logged by the clip loader); clips whose
    // file cannot be read are logged and left out.
    static std::optional<AudioLibrary> Load(const std::string& resourcePath = kResourcePath);

    // In the asset's order.
    std::vector<std::shared_ptr<const AudioClip>> clips;
};

}  // namespace vk
