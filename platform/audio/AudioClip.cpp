/*
 * Holds a sound as interleaved 16-bit samples, mono or stereo. FromSamples and LoadWav fill a clip
 * at once; DeferWav stores just the path, and the first getter that needs the data has Decode read
 * it through ReadWav. Clips filled at once have an empty path, which makes Decode return
 * immediately.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"

namespace vk {

int AudioClip::sampleRate() const {
    Decode();
    return sampleRate_;
}

int AudioClip::channels() const {
    Decode();
    return channels_;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
    Decode();
    return samples_;
}

long long AudioClip::frames() const {
    Decode();
    // A frame is one sample for each channel: 88200 stereo samples are 44100 frames.
    return channels_ > 0 ? static_cast<long long>(samples_.size()) / channels_ : 0;
}

float AudioClip::length() const {
    // Must come before sampleRate_ is read, as frames() decodes a deferred clip and so sets the
    // rate.
    const long long n = frames();
    return sampleRate_ > 0 ? static_cast<float>(n) / static_cast<float>(sampleRate_) : 0.0f;
}

bool AudioClip::loaded() const {
    // Does not start the decoding, so it can be asked without waiting for the file.
    return path_.empty() || loaded_;
}

void AudioClip::Decode() const {
    if (path_.empty()) return;
    // Callers on other threads wait here until the first has finished. A file that fails leaves
    // the clip empty but still counts as loaded, so it is not tried again.
    std::call_once(decoded_, [this] {
        if (!ReadWav(name, path_, samples_, channels_, sampleRate_)) samples_.clear();
        loaded_ = true;
    });
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<float>& samples,
                                                  int channels, int sampleRate) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0) {
        Log::Error("Audio clip " + name + ": unsupported format (" + std::to_string(channels) +
                   " channels, " + std::to_string(sampleRate) + " Hz)");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels_ = channels;
    clip->sampleRate_ = sampleRate;
    // Drops an incomplete last frame: 7 stereo samples become 6.
    const size_t whole = samples.size() / static_cast<size_t>(channels) * static_cast<size_t>(channels);
    clip->samples_.resize(whole);
    // Full scale is 32768, one more than the type can hold, so 1.0 is clamped to 32767 while -1.0
    // fits as -32768.
    for (size_t i = 0; i < whole; ++i)
        clip->samples_[i] =
            static_cast<std::int16_t>(std::clamp(std::lround(samples[i] * 32768.0f), -32768L, 32767L));
    return clip;
}

bool AudioClip::ReadWav(const std::string& name, const std::string& path, std::vector<std::int16_t>& samples,
                        int& channels, int& rate) {
    ContentLoad content;
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &data, &length)) {
        Log::Error("Audio clip " + name + ": cannot read " + path + ": " + SDL_GetError());
        return false;
    }
    // Mono stays mono; stereo and wider layouts come out as stereo.
    const int outChannels = format.channels >= 2 ? 2 : 1;
    bool ok = true;
    std::string error;
    if (format.format == AUDIO_S16SYS && format.channels == outChannels) {
        // The files the game ships: taken as they are.
        samples.resize(length / sizeof(std::int16_t));
        std::memcpy(samples.data(), data, samples.size() * sizeof(std::int16_t));
    } else {
        // Same rate in and out: only the sample format (and a surround layout) is converted here.
        SDL_AudioStream* stream = SDL_NewAudioStream(format.format, format.channels, format.freq,
                                                     AUDIO_S16SYS, outChannels, format.freq);
        // The flush makes the stream give up samples it still holds back, which would otherwise be
        // missing from the end.
        ok = stream != nullptr && SDL_AudioStreamPut(stream, data, static_cast<int>(length)) == 0 &&
             SDL_AudioStreamFlush(stream) == 0;
        if (ok) {
            samples.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(std::int16_t));
            const int got = SDL_AudioStreamGet(stream, samples.data(),
                                               static_cast<int>(samples.size() * sizeof(std::int16_t)));
            ok = got >= 0;
            if (ok) samples.resize(static_cast<size_t>(got) / sizeof(std::int16_t));
        }
        // Copied before the stream and the data are freed, so later SDL calls cannot replace the
        // message.
        if (!ok) error = SDL_GetError();
        if (stream) SDL_FreeAudioStream(stream);
    }
    SDL_FreeWAV(data);
    if (!ok) {
        Log::Error("Audio clip " + name + ": cannot convert " + path + ": " + error);
        return false;
    }
    samples.resize(samples.size() / static_cast<size_t>(outChannels) * static_cast<size_t>(outChannels));
    // The channel count and rate are written on success alone; a failed read leaves the caller's
    // values.
    channels = outChannels;
    rate = format.freq;
    return true;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(std::string name, const std::string& path) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // A bad file is known here and gives null, whereas a clip from DeferWav is returned before its
    // file has been looked at.
    if (!ReadWav(clip->name, path, clip->samples_, clip->channels_, clip->sampleRate_)) return nullptr;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::DeferWav(std::string name, const std::string& path) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->path_ = path;
    return clip;
}

}  // namespace vk
