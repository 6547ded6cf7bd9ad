/*
 * Encodes an audio buffer as a 16-bit PCM WAV image in memory, then puts it on disk. Small helpers
 * append little-endian numbers and four-letter tags, so the header is built in the order its bytes
 * appear. The file step writes the finished image under a temporary name before moving it to the
 * target.
 */
#include "synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "synth/Recipe.h"

namespace vk::synth {
namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Low half first, as RIFF needs: 44100 (0xAC44) becomes 44 AC 00 00.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// The array type admits only four-character literals; the terminating zero is not written.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const AudioBuffer& buffer) {
    const auto channels = static_cast<std::uint32_t>(buffer.channelCount());
    const auto frames = static_cast<std::uint32_t>(buffer.frames());
    const auto rate = static_cast<std::uint32_t>(kSampleRate);
    const std::uint32_t blockAlign = channels * 2;
    const std::uint32_t dataBytes = frames * blockAlign;

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is the 44-byte header less 8,
    // plus the data: 100 stereo frames make 400 data bytes and a size of 436.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);  // size of the PCM format chunk
    put16(out, 1);   // integer PCM
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        for (const auto& samples : buffer.channels) {
            const float clamped = std::clamp(samples[frame], -1.0f, 1.0f);
            // Scaling by 32767 keeps both ends within int16: 1.0 gives 32767, -1.0 gives -32767,
            // and 0.5 gives 16384 after rounding.
            const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
            put16(out, static_cast<std::uint16_t>(value));
        }
    }
    return out;
}

bool writeWavFile(const std::filesystem::path& path, const AudioBuffer& buffer) {
    const std::vector<std::uint8_t> bytes = encodeWav(buffer);
    // Written aside and renamed, so a failed write never leaves a half file that looks up to date.
    std::filesystem::path partial = path;
    partial += ".part";
    {
        // The inner scope closes the stream before the rename, as Windows may refuse to move an
        // open file.
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) std::filesystem::remove(partial, error);
    return !error;
}

}  // namespace vk::synth
