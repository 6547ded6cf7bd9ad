#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "synth/Recipe.h"

namespace vk::synth {

// What one trigger of a layer needs besides the layer itself.
struct NoteContext {
    std::optional<double> midi;  // empty: play at the layer's own freq
    double gateSeconds = 0.0;
    double velocity = 1.0;
    std::uint32_t seed = 1;
};

// Renders the layer (with its offset and repeats) as mono samples starting at the trigger time.
std::vector<float> renderLayer(const LayerSettings& layer, const NoteContext& note);

}  // namespace vk::synth
