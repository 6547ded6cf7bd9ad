/*
 * Keeps the list of a runtime's audio sources and moves their playback along, with or without a
 * sound card. At the start of a frame BeginFrame updates positions, either from the device's voice
 * table or from elapsed time; Present then submits the state the game has left. Source id and
 * serial tie the two halves together: the id finds the voice, the serial shows whether its report
 * is still current. A device opened in the background takes over in BeginFrame, or earlier if
 * backend() is asked.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace vk {

AudioSystem::AudioSystem(Backend wanted) {
    if (wanted == Backend::Auto) wanted = Application::isHeadless() ? Backend::Null : Backend::Device;
    if (wanted == Backend::Device)
        opening_ = std::async(std::launch::async, [] {
            Opening o;
            o.device = SdlAudioDevice::Open(o.error);
            return o;
        });
}

// Defined here, where SdlAudioDevice is a complete type, as its unique_ptr needs for deletion. If
// the device is still being opened, destroying the std::async future waits for that thread.
AudioSystem::~AudioSystem() = default;

void AudioSystem::TakeOpenedDevice(bool wait) const {
    // get() below leaves the future invalid, so the result is taken, and a failure logged, only
    // once.
    if (!opening_.valid()) return;
    // A zero timeout merely polls, which keeps BeginFrame from stalling while the device opens.
    if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    Opening o = opening_.get();
    device_ = std::move(o.device);
    if (!device_) Log::Warning("No audio device (" + o.error + "); running without sound");
}

AudioSystem::Backend AudioSystem::backend() const {
    TakeOpenedDevice(true);
    return device_ ? Backend::Device : Backend::Null;
}

int AudioSystem::outputRate() const {
    return SdlAudioDevice::kRate;
}

int AudioSystem::PlayCount(const std::string& clip) const {
    // Counts only what the log still holds, so dropped entries and those before ClearPlayLog are
    // missing.
    return static_cast<int>(std::count_if(playLog_.begin(), playLog_.end(),
                                          [&](const PlayLogEntry& e) { return e.clip == clip; }));
}

std::vector<AudioSource*> AudioSystem::Sources() const {
    std::vector<AudioSource*> out;
    for (const auto& e : sources_)
        if (AudioSource* s = e.source.get(); s && !s->isDestroyed()) out.push_back(s);
    return out;
}

void AudioSystem::Register(AudioSource& source) {
    if (source.id_ != 0) return;
    // Ids start at 1, since 0 marks a source as unregistered.
    source.id_ = nextId_++;
    sources_.push_back({Ref<AudioSource>::From(&source), source.id_, &source});
}

void AudioSystem::RecordPlay(const AudioSource& source) {
    if (!source.clip()) return;
    // The names are copied, so the entry outlives the source; without a current runtime its frame
    // and time stay 0.
    PlayLogEntry entry{source.clip()->name, source.gameObject().name, 0, 0.0};
    if (Runtime::HasCurrent()) {
        entry.frame = Runtime::Current().time().frameCount;
        entry.realtime = Runtime::Current().time().realtime;
    }
    playLog_.push_back(std::move(entry));
    while (playLog_.size() > kPlayLogLimit) playLog_.pop_front();
}

void AudioSystem::Compact() {
    std::erase_if(sources_, [](const Entry& e) { return !e.source || e.source->isDestroyed(); });
}

void AudioSystem::BeginFrame() {
    TakeOpenedDevice(false);
    if (device_) {
        // The path without a device needs no such call, as it drops dead sources while advancing.
        Compact();
        ReadBackFromDevice();
    } else {
        AdvanceWithoutDevice(Runtime::HasCurrent() ? Runtime::Current().time().unscaledDeltaTime : 0.0f);
    }
}

void AudioSystem::Present() {
    if (device_) SubmitToDevice();
}

// Time goes on for a channel only after the frame it started in, as it would on the sound card.
// Sources that are gone drop out in the same pass (it runs every frame over every source).
void AudioSystem::AdvanceWithoutDevice(float realDt) {
    size_t kept = 0;
    for (size_t i = 0; i < sources_.size(); ++i) {
        // The expiry test must come first: raw may be dereferenced only while the reference is
        // alive.
        if (sources_[i].source.expired() || sources_[i].raw->isDestroyed()) continue;
        // Survivors slide down over the gaps and keep their order; the skipped test avoids moving
        // an entry onto itself.
        if (kept != i) sources_[kept] = std::move(sources_[i]);
        AudioSource* s = sources_[kept++].raw;
        if (!s->isPlaying() || !s->clip_) continue;
        const AudioClip& clip = *s->clip_;
        const double frames = static_cast<double>(clip.frames());
        // With realDt 0.5, pitch 2 and a 44100 Hz clip the position moves by 44100 frames, one
        // second of the clip.
        s->frame_ += static_cast<double>(realDt) * std::max(0.0f, s->pitch) * clip.sampleRate();
        // A small tolerance so that n frames of a clip n frames long end it despite rounding.
        if (s->frame_ < frames - 1e-6) continue;
        // The overshoot carries into the next round: position 2300 in a 1000-frame clip becomes
        // 300. An empty clip stops even when looped, as fmod by zero would give NaN.
        if (s->loop && frames > 0) {
            s->frame_ = std::fmod(s->frame_, frames);
        } else {
            s->playing_ = false;
            s->paused_ = false;
            s->frame_ = 0.0;
        }
    }
    sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(kept), sources_.end());
}

void AudioSystem::ReadBackFromDevice() {
    VoiceTable& table = device_->voices();
    for (const auto& e : sources_) {
        AudioSource* s = e.source.get();
        if (!s) continue;
        auto status = table.Status(e.id);
        // A channel restarted or sought since the last submission keeps the game's own state.
        if (!status || status->serial != s->serial_ || !s->playing_) continue;
        // Reaching the end leaves the serial alone, unlike Stop; the cleared playing_ makes the
        // next submission inactive.
        if (status->ended) {
            s->playing_ = false;
            s->paused_ = false;
            s->frame_ = 0.0;
        } else {
            s->frame_ = status->frame;
        }
    }
}

VoiceParams AudioSystem::VoiceFor(const AudioSource& s, int outputRate) {
    VoiceParams p;
    p.clip = s.clip_;
    p.serial = s.serial_;
    p.startFrame = s.frame_;
    p.active = s.isPlaying() && s.clip_;
    p.loop = s.loop;
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output steps by 0.5,
    // at pitch 2 by 1.
    if (s.clip_ && outputRate > 0)
        p.step = static_cast<double>(std::max(0.0f, s.pitch)) * s.clip_->sampleRate() / outputRate;
    // Only the channel's own volume is limited to 1; a group above 0 dB can still raise the
    // result. Volume 0.5 in a group at -20 dB gives 0.05.
    float gain = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f);
    if (s.outputAudioMixerGroup) gain *= s.outputAudioMixerGroup->EffectiveGain();
    p.gain = gain;
    if (auto* filter = s.gameObject().GetComponent<AudioLowPassFilter>();
        filter && filter->isActiveAndEnabled()) {
        p.lowPass = true;
        p.cutoffHz = filter->cutoffFrequency;
        p.resonanceQ = filter->lowpassResonanceQ;
    }
    return p;
}

void AudioSystem::SubmitToDevice() {
    VoiceTable& table = device_->voices();
    std::vector<std::pair<std::uint64_t, VoiceParams>> voices;
    voices.reserve(sources_.size());
    for (const auto& e : sources_) {
        AudioSource* s = e.source.get();
        if (!s || s->isDestroyed()) continue;
        // Paused and stopped channels are submitted too, with active false, rather than left out.
        voices.emplace_back(e.id, VoiceFor(*s, table.outputRate()));
    }
    table.Submit(voices);
}

}  // namespace vk
