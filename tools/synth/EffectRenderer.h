#pragma once

#include "synth/AudioBuffer.h"
#include "synth/Recipe.h"

namespace vk::synth {

// Gate length a layer of an effect gets: its dur, else until the clip (and loop overlap) ends,
// else just long enough for attack and decay.
double effectGateSeconds(const LayerSettings& layer, const Recipe& recipe);

// Mixes every layer once, then the clip-wide echo. Mono, before mastering.
AudioBuffer renderEffect(const Recipe& recipe);

}  // namespace vk::synth
