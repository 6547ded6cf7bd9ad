#pragma once
// The clip collection of a game, from a JSON asset:
//   {"clips": [{"name": "snd_button", "file": "Audio/snd_button.wav"}, ...]}
// "file" is a resource path (found under every resource root; ".wav" may be left off).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace vk {

class AudioClipLibrary {
public:
    // Nothing when the asset is missing or is not a clip list (an error is logged). A clip whose
    // file is missing or unreadable is logged and left out; the others still load.
    static std::optional<AudioClipLibrary> Load(const std::string& resourcePath);

    // In the asset's order; names may repeat (the caller decides which one wins).
    std::vector<std::shared_ptr<const AudioClip>> clips;

    // The first clip of that name, or null.
    std::shared_ptr<const AudioClip> Find(const std::string& name) const;
};

}  // namespace vk
