/*
 * Plays named effects on a pool of channels and music on a channel of its own. Awake loads the
 * library, builds the name table and makes the music channel, so it must run before anything is
 * played. An effect request finds its clip in the table, takes an idle slot and starts it. Music
 * goes through StartBackgroundTrack, after which a watcher routine polls for the track's end and
 * moves to the next one. The profile's switches are read at each request, while the mute state is
 * kept so that channels made later match the rest.
 */
#include "audio/AudioController.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundController.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/core/Application.h"
#include "platform/core/AssetCache.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "profile/UserPreferences.h"

namespace vk {

VK_REGISTER_COMPONENT(AudioController);

namespace {
// Accepts an empty slot or a channel without a clip, so the searches below can pass every slot
// unchecked.
bool HasClip(const AudioSource* channel, const std::string& name) {
    return channel && channel->clip() && channel->clip()->name == name;
}
}  // namespace

void AudioController::Reflect(Reflector& r) {
    r.Field("maxClipsAtOnce", maxClipsAtOnce);
    r.Field("backgroundsMusicNames", backgroundsMusicNames);
    // Called by name, Play gets only the clip name: no parent object, one scene, no loop.
    r.Method("Play", [this](const EventArg& a) { Play(a.AsString()); });
    r.Method("StopSounds", [this](const EventArg& a) { StopSounds(a.AsString()); });
    r.Method("PlayBackgroundMusicInLoop",
             [this](const EventArg& a) { PlayBackgroundMusicInLoop(a.AsInt()); });
    r.Method("SetSoundsAudibility", [this](const EventArg& a) { SetSoundsAudibility(a.AsBool()); });
    r.Method("SetBackgroundLowPassFilter",
             [this](const EventArg& a) { SetBackgroundLowPassFilter(a.AsFloat()); });
    r.Method("ResetBackgroundLowPassFilter", [this] { ResetBackgroundLowPassFilter(); });
    r.Method("EnableDisableMusic", [this] { EnableDisableMusic(); });
    r.Method("EnableDisableAllSounds", [this] { EnableDisableAllSounds(); });
    r.Method("DisableAllSounds", [this] { DisableAllSounds(); });
    r.Method("StopAllSounds", [this] { StopAllSounds(); });
}

void AudioController::Awake() {
    gameObject().MarkPersistent();

    // Must come before the table is built, since the builder walks library.clips. If loading
    // fails, the library stays as it was.
    if (auto loaded = AudioLibrary::Load()) library = std::move(*loaded);
    // Made once per library file; a later hit logs the duplicates again, as a fresh table would.
    clips = AssetCache::Get<ClipTable>("audio-clip-table", AudioLibrary::kResourcePath, [this] {
        auto table = std::make_shared<ClipTable>();
        for (const auto& clip : library.clips) {
            if (!clip) continue;
            // Numbered variants and look-ups need one clip per name: the first one listed wins.
            if (!table->emplace(clip->name, clip).second)
                Log::Warning("Duplicate SoundClip with name = " + clip->name + "; the first one is used");
        }
        return std::shared_ptr<const ClipTable>(std::move(table));
    });
    // GetClip dereferences the table without a check, so it must never be null.
    if (!clips) clips = std::make_shared<const ClipTable>();

    // The pool's channels are made when a sound first needs one: most runs play a few effects.
    soundObjects.assign(static_cast<size_t>(std::max(0, maxClipsAtOnce)), Ref<AudioSource>());

    AudioSource* music = MakeChannel("Background");
    // The filter starts disabled, so music is unfiltered until SetBackgroundLowPassFilter is
    // called.
    music->gameObject().AddComponent<AudioLowPassFilter>()->SetEnabled(false);
    background = Ref<AudioSource>::From(music);
}

void AudioController::Start() {
    // The first track starts with the main menu: read it meanwhile, during the start-up's waits.
    // Headless runs mix nothing, so they read it only if it plays.
    if (!Application::isHeadless() && !backgroundsMusicNames.empty()) StartRoutine(PrefetchFirstTrack());
}

Routine AudioController::PrefetchFirstTrack() {
    co_await Wait::RealSeconds(kMusicPrefetchDelay);
    // Read here, on the main thread: a worker's copy of the file stayed in its own heap (+16 MiB).
    if (auto clip = GetClip(backgroundsMusicNames.front())) (void)clip->frames();
}

// Every channel, effect or music, joins the same mixer group here, which is what lets
// SetSoundsAudibility reach them all at once.
AudioSource* AudioController::MakeChannel(const std::string& name) {
    GameObject* obj = gameObject().runtime().CreateObject(name, &transform());
    auto* channel = obj->AddComponent<AudioSource>();
    channel->outputAudioMixerGroup = mixer;
    return channel;
}

// Returns the slot's channel, making it when needed, so the result is never an empty slot. The
// index must be below the pool's size.
AudioSource* AudioController::PooledChannel(size_t index) {
    AudioSource* channel = soundObjects[index].get();
    if (channel && !channel->isDestroyed()) return channel;
    // Not made yet, or lent to a scene object that has gone since: the pool keeps its size.
    channel = MakeChannel("SoundObject_" + std::to_string(index));
    channel->gameObject().AddComponent<SoundController>();
    // A channel made after a mute has to start muted, or it would sound while the others are
    // silent.
    channel->mute = effectsMuted_;
    soundObjects[index] = Ref<AudioSource>::From(channel);
    return channel;
}

// Without a preferences object, sound counts as on; MusicOn follows the same rule.
bool AudioController::SoundOn() {
    UserPreferences* prefs = UserPreferences::instance();
    return !prefs || prefs->playerData.sound;
}

bool AudioController::MusicOn() {
    UserPreferences* prefs = UserPreferences::instance();
    return !prefs || prefs->playerData.music;
}

// ---- effects ---------------------------------------------------------------------------------

AudioSource* AudioController::Play(const std::string& name, GameObject* obj, bool multipleScenes, bool loop) {
    if (!SoundOn()) return nullptr;
    auto clip = GetClip(name);
    if (!clip) {
        Log::Error("No SoundClip with name = " + name);
        return nullptr;
    }

    // An idle channel that already holds this clip is preferred. If the clip is sounding on all
    // channels that hold it, another slot is taken, so the same effect can overlap itself.
    AudioSource* channel = Exist(name);
    if (!channel) {
        for (size_t i = 0; i < soundObjects.size(); ++i) {
            // Slots are tried in order and the loop ends at the first idle one, so slot 3 gets its
            // channel only when slots 0 to 2 are playing.
            AudioSource* candidate = PooledChannel(i);
            if (candidate->isPlaying()) continue;
            candidate->gameObject().name = name;
            // The channel moves under the caller's object and can be destroyed with it;
            // PooledChannel then refills the slot. Without an object it keeps its present parent.
            if (obj) candidate->transform().SetParent(&obj->transform());
            if (auto* marker = candidate->gameObject().GetComponent<SoundController>())
                marker->SetMultipleScenes(multipleScenes);
            candidate->loop = loop;
            candidate->SetClip(clip);
            candidate->pitch = 1.0f;
            channel = candidate;
            break;
        }
    }
    // Reached with a channel from either path. A reused one still carries the settings of its last
    // use, so name, marker and loop are written again before it starts.
    if (channel && !channel->isPlaying()) {
        channel->gameObject().name = name;
        if (obj) channel->transform().SetParent(&obj->transform());
        if (auto* marker = channel->gameObject().GetComponent<SoundController>())
            marker->SetMultipleScenes(multipleScenes);
        channel->loop = loop;
        channel->SetClip(clip);
        channel->Play();
    }
    return channel;
}

// Counts by substring, so "snd_pop" matches "snd_pop_1", "snd_pop_2" and also "snd_popup", giving
// 3. It walks the library's list rather than the table, so duplicate names count too.
int AudioController::CalculateSoundCount(const std::string& soundName) const {
    return static_cast<int>(std::count_if(library.clips.begin(), library.clips.end(), [&](const auto& clip) {
        return clip && clip->name.find(soundName) != std::string::npos;
    }));
}

// Pauses the first slot that holds the clip; further channels with the same clip go on.
void AudioController::StopSounds(const std::string& name) {
    if (AudioSource* channel = FindSources(name)) channel->Pause();
}

// Returns the first slot holding the clip, whether or not it is playing. A channel keeps its last
// clip, so a finished sound can still be found.
AudioSource* AudioController::FindSources(const std::string& name) {
    for (auto& ref : soundObjects)
        if (AudioSource* channel = ref.get(); HasClip(channel, name)) return channel;
    return nullptr;
}

AudioSource* AudioController::Exist(const std::string& name) {
    for (auto& ref : soundObjects)
        if (AudioSource* channel = ref.get(); HasClip(channel, name) && !channel->isPlaying()) return channel;
    return nullptr;
}

bool AudioController::IsPlaying(const std::string& name) {
    for (auto& ref : soundObjects)
        if (AudioSource* channel = ref.get(); HasClip(channel, name) && channel->isPlaying()) return true;
    return false;
}

std::shared_ptr<const AudioClip> AudioController::GetClip(const std::string& name) const {
    auto it = clips->find(name);
    return it == clips->end() ? nullptr : it->second;
}

void AudioController::SetClipVolume(float targetVolume, float time, const std::string& clipName) {
    AudioSource* channel = FindSources(clipName);
    if (!channel || channel->volume == targetVolume) return;
    if (time <= 0.0f) {
        channel->volume = targetVolume;
        return;
    }
    // The routine gets a Ref, not the pointer, because the channel may be destroyed before the
    // fade ends.
    StartRoutine(ClipFade(Ref<AudioSource>::From(channel), targetVolume, time));
}

Routine AudioController::ClipFade(Ref<AudioSource> channel, float targetVolume, float time) {
    // Linear, by real time elapsed rather than summed steps, so rounding cannot add a frame.
    const float start = channel->volume;
    float elapsed = 0.0f;
    while (true) {
        co_await Wait::Frame();
        AudioSource* c = channel.get();
        if (!c) co_return;
        elapsed += Time::unscaledDeltaTime();
        // The small tolerance lets a sum that falls just short of the full time through rounding
        // still count as finished. The exact target is then set.
        if (elapsed + 1e-6f >= time) {
            c->volume = targetVolume;
            co_return;
        }
        // Fading from 1 to 0 over 0.5 s, an elapsed 0.1 s gives 1 + (0 - 1) * 0.2 = 0.8.
        c->volume = start + (targetVolume - start) * (elapsed / time);
    }
}

void AudioController::SetClipLowPassFilter(const std::string& name, float value) {
    AudioSource* channel = FindSources(name);
    if (!channel) return;
    auto* filter = channel->gameObject().GetComponent<AudioLowPassFilter>();
    if (!filter) filter = channel->gameObject().AddComponent<AudioLowPassFilter>();
    filter->cutoffFrequency = value;
    filter->SetEnabled(true);
}

// Moves the pitch one step per call, so a gradual change needs a call every frame. A time of zero
// or less jumps straight to the goal.
void AudioController::SetPitch(float goalLevel, float time, AudioSource* channel) {
    if (!channel) return;
    if (time <= 0.0f) {
        channel->pitch = goalLevel;
        return;
    }
    // The goal's size sets the speed: for goal 0.5, time 1 and a 0.02 s frame the step is 0.01,
    // taking a pitch of 1.0 to 0.99. The min and max below stop it passing the goal.
    const float step = std::fabs(goalLevel) * Time::unscaledDeltaTime() / time;
    channel->pitch = channel->pitch < goalLevel ? std::min(goalLevel, channel->pitch + step)
                                                : std::max(goalLevel, channel->pitch - step);
}

// Brings the effect channels in line with the profile's sound switch, so call it after that switch
// changes. Music is not touched.
void AudioController::EnableDisableAllSounds() {
    effectsMuted_ = !SoundOn();
    for (auto& ref : soundObjects)
        if (AudioSource* channel = ref.get()) channel->mute = effectsMuted_;
}

// Mutes whatever the profile says; the next EnableDisableAllSounds call goes back to the profile's
// setting.
void AudioController::DisableAllSounds() {
    effectsMuted_ = true;
    for (auto& ref : soundObjects)
        if (AudioSource* channel = ref.get()) channel->mute = true;
}

void AudioController::StopAllSounds() {
    for (auto& ref : soundObjects)
        if (AudioSource* channel = ref.get()) channel->Stop();
}

void AudioController::SetSoundsAudibility(bool audibility) {
    // Acts on the shared mixer, so music is silenced along with the effects, and the channels' own
    // mute flags and volumes stay as they were.
    audioMixer->SetFloat(kMixerVolume, audibility ? kAudibleDecibels : kSilentDecibels);
}

// ---- music -----------------------------------------------------------------------------------

void AudioController::PlayBackgroundMusicInLoop(int index) {
    AudioSource* music = background.get();
    // A repeated call while music plays does nothing, so the current track is not restarted.
    if (!music || music->isPlaying()) return;
    if (!StartBackgroundTrack(index)) return;
    // The track starts silent and then fades in. With music switched off it keeps running at
    // volume 0, so EnableDisableMusic can later bring it up without starting it.
    SetBackgroundVolume(0.0f, 0.0f);
    if (MusicOn()) SetBackgroundVolume(1.0f, kMusicFadeInTime);
    WatchBackgroundEnd();
}

// Replaces the track even while one is playing and leaves the volume alone, so a silent channel
// stays silent across a track change.
void AudioController::SwitchBackgroundTrack(int index) {
    if (StartBackgroundTrack(index)) WatchBackgroundEnd();
}

bool AudioController::StartBackgroundTrack(int index) {
    AudioSource* music = background.get();
    if (!music) return false;
    if (index < 0 || index >= static_cast<int>(backgroundsMusicNames.size())) {
        Log::Error("No music track at index " + std::to_string(index));
        return false;
    }
    const std::string& name = backgroundsMusicNames[static_cast<size_t>(index)];
    auto clip = GetClip(name);
    if (!clip) {
        Log::Error("No SoundClip with name = " + name);
        return false;
    }
    // Stored only once the clip is found, so a rejected request leaves the play-list position
    // unchanged.
    backgroundIndex_ = index;
    // A looping track would never end, and the watcher would never move to the next one.
    music->loop = false;
    music->SetClip(clip);
    return music->Play();
}

void AudioController::WatchBackgroundEnd() {
    // One watcher at a time, or a track end would advance the list twice.
    backgroundWatcher_.Stop();
    backgroundWatcher_ = StartRoutine(BackgroundEndWatcher());
}

Routine AudioController::BackgroundEndWatcher() {
    if (backgroundsMusicNames.empty()) co_return;
    while (true) {
        AudioSource* music = background.get();
        if (!music) co_return;
        if (!music->isPlaying()) break;
        co_await Wait::RealSeconds(kMusicWatchInterval);
    }
    // Wraps at the end of the list: with two tracks, index 1 gives (1 + 1) % 2 = 0.
    const int next = (backgroundIndex_ + 1) % static_cast<int>(backgroundsMusicNames.size());
    SwitchBackgroundTrack(next);
}

bool AudioController::IsBackgroundPlaying() const {
    const AudioSource* music = background.get();
    return music && music->isPlaying();
}

void AudioController::SetBackgroundVolume(float targetVolume, float time) {
    AudioSource* music = background.get();
    if (!music) return;
    // With music off, only a request for silence gets through. The test comes before the cancel,
    // so a refused request does not disturb a fade already under way.
    if (targetVolume > 0.0f && !MusicOn()) return;
    // The newest request wins: an older fade must not pull the volume back afterwards.
    backgroundFade_.Cancel();
    if (time <= 0.0f) {
        music->volume = targetVolume;
        return;
    }
    // The callback holds a Ref and checks it at each update, since the music channel may be gone
    // before the tween ends.
    Ref<AudioSource> channel = background;
    backgroundFade_ = Tween::Value(&gameObject(), music->volume, targetVolume, time)
                          .SetUnscaled()
                          .OnUpdate([channel](float v) {
                              if (AudioSource* c = channel.get()) c->volume = v;
                          });
}

void AudioController::SetBackgroundLowPassFilter(float value) {
    AudioSource* music = background.get();
    if (!music) return;
    auto* filter = music->gameObject().GetComponent<AudioLowPassFilter>();
    if (!filter) filter = music->gameObject().AddComponent<AudioLowPassFilter>();
    filter->cutoffFrequency = value;
    filter->SetEnabled(true);
}

void AudioController::ResetBackgroundLowPassFilter() {
    AudioSource* music = background.get();
    if (!music) return;
    // Only disables the filter; the component and its cutoff stay for the next use.
    if (auto* filter = music->gameObject().GetComponent<AudioLowPassFilter>()) filter->SetEnabled(false);
}

// Empty when nothing plays or the channel is muted. Volume is not considered, so a track faded to
// 0 is still named.
std::string AudioController::GetBackground() const {
    const AudioSource* music = background.get();
    if (!music || !music->isPlaying() || music->mute || !music->clip()) return "";
    return music->clip()->name;
}

// Call after the profile's music switch changes. Only the volume fades, so a track that is playing
// keeps its place.
void AudioController::EnableDisableMusic() {
    SetBackgroundVolume(MusicOn() ? 1.0f : 0.0f, kMusicSwitchFadeTime);
}

}  // namespace vk
