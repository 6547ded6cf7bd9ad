#pragma once
// The hand-off between the game thread and the audio thread. Once a frame the game submits the
// wanted state of every playback channel; the audio thread renders them (resampling for pitch,
// filtering, gain) and records how far each has got, which the game reads back next frame. Both
// sides take the same lock, briefly: the game to copy parameters, the audio thread for one buffer.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/LowPassBiquad.h"

namespace vk {

struct VoiceParams {
    std::shared_ptr<const AudioClip> clip;
    std::uint64_t serial = 0;  // changes whenever the game starts, stops or seeks the channel
    double startFrame = 0.0;   // where to (re)start when serial changed
    bool active = false;       // playing and not paused
    bool loop = false;
    double step = 1.0;  // clip frames per output frame: pitch × clip rate ÷ output rate
    float gain = 1.0f;  // volume, mute and mixer groups together
    bool lowPass = false;
    float cutoffHz = 5000.0f;
    float resonanceQ = 1.0f;
};

struct VoiceStatus {
    std::uint64_t serial = 0;  // the serial the audio thread has applied
    double frame = 0.0;        // clip frames played
    bool ended = false;        // a non-looping clip ran out
};

class VoiceTable {
public:
    explicit VoiceTable(int outputRate) : outputRate_(outputRate) {}

    int outputRate() const { return outputRate_; }

    // Game thread: every channel that exists; channels left out are dropped.
    void Submit(const std::vector<std::pair<std::uint64_t, VoiceParams>>& voices);
    // Game thread: how far a channel has got; nothing for a channel never submitted.
    std::optional<VoiceStatus> Status(std::uint64_t id) const;

    // Audio thread: overwrites `frames` interleaved stereo frames.
    void Mix(float* stereoOut, int frames);

private:
    struct Voice {
        VoiceParams params;
        VoiceStatus status;
        float appliedGain = 0.0f;
        LowPassBiquad filter;
        bool filterWasOn = false;
        std::uint64_t seen = 0;
    };
    // Renders one voice at unit gain into scratch_; returns the frames written (less at its end).
    int Render(Voice& v, int frames);

    const int outputRate_;
    mutable std::mutex mutex_;
    std::unordered_map<std::uint64_t, Voice> voices_;
    std::vector<float> scratch_;
    std::uint64_t submission_ = 0;
};

}  // namespace vk
