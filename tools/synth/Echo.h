#pragma once

#include <vector>

#include "synth/Recipe.h"

namespace vk::synth {

// Seconds the repeats need to fall below -60 dB.
double echoTailSeconds(const EchoSettings& echo);

// Feedback delay mixed onto the dry signal; the track grows by the echo tail.
void applyEcho(std::vector<float>& track, const EchoSettings& echo);

}  // namespace vk::synth
