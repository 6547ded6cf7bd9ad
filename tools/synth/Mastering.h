#pragma once

#include <cstddef>

#include "synth/AudioBuffer.h"
#include "synth/Recipe.h"

namespace vk::synth {

// Cuts the buffer to loopFrames and lays whatever ran past the end back onto the start,
// so release and echo tails continue across the loop point. With a crossfade, the overlap
// after the end is blended into the start instead (for sustained sounds such as noise).
void foldLoop(AudioBuffer& buffer, std::size_t loopFrames, double crossfadeSeconds);

// Drops the end of the buffer once every channel stays below floorDb relative to the peak:
// echo and release tails are computed generously and would otherwise carry silent padding.
void trimTrailingSilence(AudioBuffer& buffer, double floorDb);

void removeDcOffset(AudioBuffer& buffer, bool loop);
void applyEdgeFades(AudioBuffer& buffer, double fadeInSeconds, double fadeOutSeconds);
void normalisePeak(AudioBuffer& buffer, double peakDb);
double peakLevel(const AudioBuffer& buffer);

// Loop folding, DC removal, edge fades and normalisation as the recipe's master settings say.
void master(AudioBuffer& buffer, const MasterSettings& settings, std::size_t loopFrames);

}  // namespace vk::synth
