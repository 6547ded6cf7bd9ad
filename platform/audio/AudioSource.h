#pragma once
// A playback channel on an object: one clip at a time, with loop, pitch, volume and mute, sent to
// a mixer group. The AudioSystem of the object's runtime plays it (on the sound card, or in the
// null backend that only keeps time). A low-pass filter on the same object filters it.
//
// State seen by game code changes at once (Play makes isPlaying true in the same frame); how far
// playback has got is updated at the start of each frame.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

namespace vk {

class AudioSource : public Component {
    VK_COMPONENT(AudioSource)
public:
    bool loop = false;
    float pitch = 1.0f;   // playback speed: 2 plays twice as fast, an octave higher; below 0 acts as 0
    float volume = 1.0f;  // 0 … 1
    bool mute = false;    // silent, but time goes on
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;  // none: straight to the output

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Setting a different clip stops the channel.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    // Plays the clip from the start. False, and nothing plays, without a clip or on a disabled
    // channel (a warning says which).
    bool Play();
    void Pause();    // keeps the position; isPlaying becomes false
    void UnPause();  // goes on from where Pause left it
    void Stop();     // back to the start
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Seconds into the clip (at the clip's own speed).
    float time() const;
    void SetTime(float seconds);

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    void EnsureRegistered();

    std::shared_ptr<const AudioClip> clip_;
    bool playing_ = false;
    bool paused_ = false;
    double frame_ = 0.0;        // clip frames played
    std::uint64_t serial_ = 1;  // bumped on every start, stop and seek
    std::uint64_t id_ = 0;      // given by the audio system; 0 = not yet registered
};

}  // namespace vk
