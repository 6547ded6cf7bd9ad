#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "synth/AudioBuffer.h"

namespace vk::synth {

// 16-bit PCM RIFF/WAVE at 44100 Hz; channels interleaved; samples clamped to [-1, 1].
std::vector<std::uint8_t> encodeWav(const AudioBuffer& buffer);

bool writeWavFile(const std::filesystem::path& path, const AudioBuffer& buffer);

}  // namespace vk::synth
