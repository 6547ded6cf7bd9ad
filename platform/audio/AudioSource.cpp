/*
 * Holds the game's side of a playback channel: flags, position in clip frames and a serial number.
 * The methods only change this state; AudioSystem, once the source is registered, reads it,
 * advances it and writes the position back. The serial tells the system whether a report from the
 * device still belongs to the current playback.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(AudioSource);

void AudioSource::Reflect(Reflector& r) {
    r.Field("loop", loop);
    r.Field("pitch", pitch);
    r.Field("volume", volume);
    r.Field("mute", mute);
    r.Method("Play", [this] { Play(); });
    r.Method("Pause", [this] { Pause(); });
    r.Method("UnPause", [this] { UnPause(); });
    r.Method("Stop", [this] { Stop(); });
}

void AudioSource::Awake() {
    EnsureRegistered();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::EnsureRegistered() {
    // Reached from Awake and from Play, so a source played before its Awake is known to the system
    // as well.
    if (id_ == 0) gameObject().runtime().GetOrAdd<AudioSystem>().Register(*this);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the clip already in place neither stops nor rewinds the channel.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

bool AudioSource::Play() {
    if (!clip_) {
        Log::Warning("AudioSource on " + gameObject().name + " has no clip to play");
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on " + gameObject().name + " is disabled and cannot play " + clip_->name);
        return false;
    }
    // Registration comes first because it adds the AudioSystem if the runtime has none, and
    // RecordPlay below needs one.
    EnsureRegistered();
    playing_ = true;
    paused_ = false;
    frame_ = 0.0;
    ++serial_;
    if (auto* system = gameObject().runtime().Get<AudioSystem>()) system->RecordPlay(*this);
    return true;
}

void AudioSource::Pause() {
    // The serial stays as it is: position reports from the device still apply to a paused channel.
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    frame_ = 0.0;
    ++serial_;
}

float AudioSource::time() const {
    return clip_ && clip_->sampleRate() > 0 ? static_cast<float>(frame_ / clip_->sampleRate()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    // For example, 1.5 s in a 44100 Hz clip is frame 66150; times outside the clip land on its
    // start or its end.
    frame_ = std::clamp(static_cast<double>(seconds) * clip_->sampleRate(), 0.0,
                        static_cast<double>(clip_->frames()));
    ++serial_;
}

}  // namespace vk
