#pragma once
// A sound: interleaved 16-bit samples at the clip's own rate, mono or stereo, as the files hold
// them (playback resamples on the fly, so neither pitch nor the output rate needs the clip
// converted again). A long clip (the music) can be deferred: its file is read when it is first
// put on a channel, so start-up neither waits for it nor holds it before it plays.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vk {

class AudioClip {
public:
    std::string name;

    // Reading any of these decodes a deferred clip first (once, from whichever thread asks).
    int sampleRate() const;
    int channels() const;                              // 1 or 2
    const std::vector<std::int16_t>& samples() const;  // frames × channels, interleaved
    long long frames() const;
    // Seconds at pitch 1.
    float length() const;
    // A deferred clip's file has been read (or failed to read).
    bool loaded() const;

    // Null (with an error logged) for a channel count other than 1 or 2 or a rate of 0 or less.
    // Float samples in [-1, 1] are stored as 16-bit.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, const std::vector<float>& samples,
                                                  int channels, int sampleRate);
    // Decodes a WAV file now; more than two channels are mixed down to stereo. On failure logs an
    // error naming the file and returns null.
    static std::shared_ptr<AudioClip> LoadWav(std::string name, const std::string& path);
    // The same, decoded at first use; a file that then fails to read plays as silence (logged).
    static std::shared_ptr<AudioClip> DeferWav(std::string name, const std::string& path);

private:
    void Decode() const;
    static bool ReadWav(const std::string& name, const std::string& path, std::vector<std::int16_t>& samples,
                        int& channels, int& rate);

    std::string path_;  // a deferred clip's file
    mutable std::once_flag decoded_;
    mutable std::atomic<bool> loaded_{false};
    mutable int sampleRate_ = 44100;
    mutable int channels_ = 1;
    mutable std::vector<std::int16_t> samples_;
};

}  // namespace vk
