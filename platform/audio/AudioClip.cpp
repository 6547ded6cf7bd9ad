#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace vk {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int sampleRate) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0) {
        Log::Error("Audio clip " + name + ": unsupported format (" + std::to_string(channels) +
                   " channels, " + std::to_string(sampleRate) + " Hz)");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->sampleRate = sampleRate;
    clip->samples = std::move(samples);
    clip->samples.resize(static_cast<size_t>(clip->frames()) * static_cast<size_t>(channels));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(std::string name, const std::string& path) {
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &data, &length)) {
        Log::Error("Audio clip " + name + ": cannot read " + path + ": " + SDL_GetError());
        return nullptr;
    }
    const int outChannels = format.channels >= 2 ? 2 : 1;
    // Same rate in and out: only the sample format (and a surround layout) is converted here.
    SDL_AudioStream* stream =
        SDL_NewAudioStream(format.format, format.channels, format.freq, AUDIO_F32SYS, outChannels, format.freq);
    std::vector<float> samples;
    bool ok = stream != nullptr && SDL_AudioStreamPut(stream, data, static_cast<int>(length)) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        samples.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        int got =
            SDL_AudioStreamGet(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float)));
        ok = got >= 0;
        if (ok) samples.resize(static_cast<size_t>(got) / sizeof(float));
    }
    std::string error = ok ? "" : SDL_GetError();
    if (stream) SDL_FreeAudioStream(stream);
    SDL_FreeWAV(data);
    if (!ok) {
        Log::Error("Audio clip " + name + ": cannot convert " + path + ": " + error);
        return nullptr;
    }
    return FromSamples(std::move(name), std::move(samples), outChannels, format.freq);
}

}  // namespace vk
