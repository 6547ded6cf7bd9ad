#pragma once
// A decoded sound: interleaved float samples at the clip's own rate, mono or stereo. Playback
// resamples on the fly, so neither pitch nor the output rate needs the clip converted again.
#include <memory>
#include <string>
#include <vector>

namespace vk {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;            // 1 or 2
    std::vector<float> samples;  // frames × channels, interleaved, nominally in [-1, 1]

    long long frames() const { return channels > 0 ? static_cast<long long>(samples.size()) / channels : 0; }
    // Seconds at pitch 1.
    float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0.0f; }

    // Null (with an error logged) for a channel count other than 1 or 2 or a rate of 0 or less.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int sampleRate);
    // Decodes a WAV file; more than two channels are mixed down to stereo. On failure logs an
    // error naming the file and returns null.
    static std::shared_ptr<AudioClip> LoadWav(std::string name, const std::string& path);
};

}  // namespace vk
