#pragma once
// The sound card, opened through SDL_mixer as float stereo. All mixing is ours: one hook fills
// each device buffer from a VoiceTable. Only one device may be open per process; a second Open
// fails (its caller then runs without sound).
#include <memory>
#include <string>

#include "platform/audio/VoiceTable.h"

namespace vk {

class SdlAudioDevice {
public:
    static constexpr int kRate = 44100;
    static constexpr int kBufferFrames = 1024;

    // Null, with the reason in `error`, when no device could be opened.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    VoiceTable& voices() { return voices_; }
    const std::string& driverName() const { return driver_; }

private:
    SdlAudioDevice() : voices_(kRate) {}
    static void Fill(void* self, unsigned char* stream, int bytes);

    VoiceTable voices_;
    std::string driver_;
};

}  // namespace vk
