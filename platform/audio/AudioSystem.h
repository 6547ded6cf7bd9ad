#pragma once
// Plays every AudioSource of a runtime. Two backends, chosen when the system is made:
//   Device  the sound card through SDL (SdlAudioDevice), mixing on the audio thread;
//   Null    no sound at all, for headless runs and tests: channels keep the same state, their
//           time advances with real time × pitch, and a clip that is not looped stops at its end.
// Auto picks Null when the application runs headless and Device otherwise; a device that cannot be
// opened falls back to Null with a warning. The device is opened on a thread of its own (probing
// the sound drivers can take tens of milliseconds); until it is there the channels run as with
// Null, and a sound already playing carries on on the card from where it has got to.
//
// Both backends keep a log of the clips started, so tests can check what was played.
//
// Register it with the runtime at start-up: the runtime must not gain subsystems while it is
// running their hooks, and the first AudioSource otherwise adds it on demand.
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/VoiceTable.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"

namespace vk {

class AudioSource;
class SdlAudioDevice;

struct PlayLogEntry {
    std::string clip;
    std::string channel;  // the name of the channel's object when it started
    long long frame = 0;
    double realtime = 0.0;
};

class AudioSystem : public Subsystem {
public:
    enum class Backend { Auto, Null, Device };
    static constexpr size_t kPlayLogLimit = 4096;  // oldest entries are dropped beyond this

    explicit AudioSystem(Backend wanted = Backend::Auto);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Null or Device: what is actually running (waits for a device still being opened).
    Backend backend() const;
    int outputRate() const;

    const std::deque<PlayLogEntry>& playLog() const { return playLog_; }
    int PlayCount(const std::string& clip) const;
    void ClearPlayLog() { playLog_.clear(); }

    // Channels currently known (tests and the developer overlay).
    std::vector<AudioSource*> Sources() const;

    void BeginFrame() override;
    void Present() override;
    int Order() const override { return 1000; }

    // What the audio thread is to render for a channel: its clip, position, speed at the given
    // output rate, level after volume, mute and mixer groups, and its low-pass filter.
    static VoiceParams VoiceFor(const AudioSource& source, int outputRate);

    // Called by AudioSource.
    void Register(AudioSource& source);
    void RecordPlay(const AudioSource& source);

private:
    struct Opening {
        std::unique_ptr<SdlAudioDevice> device;
        std::string error;
    };
    // Takes the device over once its thread has opened it, or reports why not.
    void TakeOpenedDevice(bool wait) const;
    void Compact();
    void AdvanceWithoutDevice(float realDt);
    void ReadBackFromDevice();
    void SubmitToDevice();

    struct Entry {
        Ref<AudioSource> source;
        std::uint64_t id;
        AudioSource* raw;  // valid while `source` has not expired
    };
    mutable std::unique_ptr<SdlAudioDevice> device_;
    mutable std::future<Opening> opening_;
    std::vector<Entry> sources_;
    std::uint64_t nextId_ = 1;
    std::deque<PlayLogEntry> playLog_;
};

}  // namespace vk
