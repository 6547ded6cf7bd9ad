#pragma once

#include <cstddef>
#include <vector>

namespace vk::synth {

// Planar float samples, nominally in [-1, 1].
struct AudioBuffer {
    std::vector<std::vector<float>> channels;

    AudioBuffer() = default;
    AudioBuffer(int channelCount, std::size_t frames)
        : channels(static_cast<std::size_t>(channelCount), std::vector<float>(frames, 0.0f)) {}

    int channelCount() const { return static_cast<int>(channels.size()); }
    std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
};

// Adds source into destination starting at frame offset, growing destination when needed.
inline void mixInto(std::vector<float>& destination, const std::vector<float>& source, std::size_t offset,
                    float gain = 1.0f) {
    if (destination.size() < offset + source.size()) destination.resize(offset + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) destination[offset + i] += source[i] * gain;
}

}  // namespace vk::synth
