#pragma once
// The game's one sound service. Effects are played by name ("snd_...") on a fixed pool of
// channels, so at most maxClipsAtOnce of them sound at once; music ("msc_...") has a channel of its
// own that walks the play list, fades, and can be muffled by a low-pass filter during a level.
// The profile's sound and music switches are honoured here.
//
// Lives from its first look-up to the end of the program, across scenes. Fades and the music
// watcher run in real time, so they go on whatever the game's time scale is.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioLibrary.h"
#include "core/Singleton.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"

namespace vk {

class AudioController : public Singleton<AudioController> {
    VK_COMPONENT(AudioController)
public:
    static constexpr int kDefaultMaxClipsAtOnce = 25;
    static constexpr const char* kMixerVolume = "volume";
    static constexpr float kAudibleDecibels = 0.0f;
    static constexpr float kSilentDecibels = -80.0f;
    static constexpr float kMusicFadeInTime = 0.4f;
    static constexpr float kMusicSwitchFadeTime = 0.3f;
    static constexpr double kMusicWatchInterval = 0.1;  // real seconds
    // The first track is read this long after start (real seconds): after the first frame, in the
    // loading screen's wait before the main menu (the audio thread would read it on its first mix,
    // holding the mixer for 10-17 ms).
    static constexpr double kMusicPrefetchDelay = 0.5;

    AudioLibrary library;
    int maxClipsAtOnce = kDefaultMaxClipsAtOnce;
    // The effect pool: maxClipsAtOnce slots, each empty until a sound first takes it.
    std::vector<Ref<AudioSource>> soundObjects;
    Ref<AudioSource> background;  // music, with a low-pass filter beside it
    // One clip per name (the first listed wins). Read-only and shared by every controller made from
    // the same library (the level solver makes one per playthrough).
    using ClipTable = std::map<std::string, std::shared_ptr<const AudioClip>>;
    std::shared_ptr<const ClipTable> clips = std::make_shared<const ClipTable>();
    std::vector<std::string> backgroundsMusicNames{"msc_game_1", "msc_game_2"};
    // Every channel plays through this group; its mixer exposes "volume" in decibels.
    std::shared_ptr<AudioMixer> audioMixer = std::make_shared<AudioMixer>("AudioController");
    std::shared_ptr<AudioMixerGroup> mixer = audioMixer->master();

    void Awake() override;
    void Start() override;
    void Reflect(Reflector& r) override;

    // Effects. Null when sound is off, the name is unknown (logged) or every channel is busy.
    AudioSource* Play(const std::string& name, GameObject* obj = nullptr, bool multipleScenes = false,
                      bool loop = false);
    int CalculateSoundCount(const std::string& soundName) const;
    void StopSounds(const std::string& name);
    AudioSource* FindSources(const std::string& name);
    AudioSource* Exist(const std::string& name);
    bool IsPlaying(const std::string& name);
    std::shared_ptr<const AudioClip> GetClip(const std::string& name) const;
    void SetClipVolume(float targetVolume, float time, const std::string& clipName);
    void SetClipLowPassFilter(const std::string& name, float value);
    void SetPitch(float goalLevel, float time, AudioSource* channel);
    void EnableDisableAllSounds();
    void DisableAllSounds();
    void StopAllSounds();
    void SetMaxClipc(int count) { maxClipsAtOnce = count; }
    void SetSoundsAudibility(bool audibility);

    // Music.
    void PlayBackgroundMusicInLoop(int index);
    void SwitchBackgroundTrack(int index);
    bool IsBackgroundPlaying() const;
    void SetBackgroundVolume(float targetVolume, float time);
    void SetBackgroundLowPassFilter(float value);
    void ResetBackgroundLowPassFilter();
    std::string GetBackground() const;
    void EnableDisableMusic();
    void SetBackgroundMusicSpeed(float /*speed*/, float /*time*/) {}

    // Index in backgroundsMusicNames of the track on the music channel.
    int backgroundTrackIndex() const { return backgroundIndex_; }

private:
    static bool SoundOn();
    static bool MusicOn();
    AudioSource* MakeChannel(const std::string& name);
    AudioSource* PooledChannel(size_t index);
    // Puts a play-list track on the music channel and starts it; false (logged) when it cannot play.
    bool StartBackgroundTrack(int index);
    void WatchBackgroundEnd();
    Routine BackgroundEndWatcher();
    Routine PrefetchFirstTrack();
    Routine ClipFade(Ref<AudioSource> channel, float targetVolume, float time);

    // What the last mute of every effect channel set; a channel made later takes it too.
    bool effectsMuted_ = false;
    int backgroundIndex_ = 0;
    RoutineHandle backgroundWatcher_;
    TweenHandle<float> backgroundFade_;
};

}  // namespace vk
