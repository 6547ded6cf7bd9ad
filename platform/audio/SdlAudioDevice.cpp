/*
 * Owns the process's one open sound card and feeds it from a voice table. Open claims a
 * process-wide flag, starts SDL audio, checks the format and installs the hook last; the
 * destructor undoes this in reverse. In between, SDL calls Fill on its audio thread whenever it
 * needs another buffer.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <optional>

#include "platform/audio/AlsaLinesHeldBack.h"

namespace vk {
namespace {
std::atomic<bool> gDeviceOpen{false};
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    // The atomic exchange tests and claims in one step, so of two threads opening at once only one
    // gets through. Each failure below has to release the claim again.
    if (gDeviceOpen.exchange(true)) {
        error = "the audio device is already in use by another audio system";
        return nullptr;
    }
    // Held in an optional so that it can end at the reset below, once the device is open; the
    // early returns end it too.
    std::optional<AlsaLinesHeldBack> quiet(std::in_place);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        gDeviceOpen = false;
        return nullptr;
    }
    // No allowed changes: SDL converts to whatever the hardware wants, so the hook always
    // receives float stereo at kRate.
    if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 2, kBufferFrames, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gDeviceOpen = false;
        return nullptr;
    }
    quiet.reset();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || rate != kRate || format != AUDIO_F32SYS ||
        channels != 2) {
        error = "the device did not accept float stereo at 44100 Hz";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gDeviceOpen = false;
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    if (const char* driver = SDL_GetCurrentAudioDriver()) device->driver_ = driver;
    // The hook keeps a raw pointer, so it is set only when the object is complete. Moving the
    // unique_ptr later is harmless, as the object keeps its address.
    Mix_HookMusic(&SdlAudioDevice::Fill, device.get());
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Mix_HookMusic waits for a running callback (it locks the device), so none is left after it.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Released last, so that a new Open cannot begin while this device is still closing.
    gDeviceOpen = false;
}

void SdlAudioDevice::Fill(void* self, unsigned char* stream, int bytes) {
    // A stereo float frame is 8 bytes, so an 8192-byte buffer holds 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    static_cast<SdlAudioDevice*>(self)->voices_.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace vk
