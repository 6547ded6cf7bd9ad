#pragma once

#include "synth/AudioBuffer.h"
#include "synth/Recipe.h"

namespace vk::synth {

// Renders each instrument's notes to its own track (so echo works per instrument), then pans
// the tracks into the master. The result runs past the song end by the longest tail.
AudioBuffer renderMusic(const Recipe& recipe);

}  // namespace vk::synth
