/*
 * Steps an AudioController frame by frame and checks which channel a sound gets, how volume,
 * pitch, mute and filters reach the channels, and how the music list moves on. A typical test gets
 * the controller from Controller(), plays clips, lets Frames(n) pass in steps of 0.1 s, and then
 * reads the channels or the play log kept by audio_. The player's switches live in
 * prefs_->playerData; a change there reaches existing channels through EnableDisableAllSounds or
 * EnableDisableMusic. Tests with their own library or template write it before the controller or
 * the runtime is made. Sound and music tests share one fixture under two names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "audio/PlaySound.h"
#include "audio/SoundController.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Templates.h"
#include "tests/audio/AudioTestSupport.h"

using namespace vk;
using vk::test::AudioFixture;

namespace {
using AudioControllerTest = AudioFixture;
using MusicPlayListTest = AudioFixture;
}  // namespace

TEST_F(AudioControllerTest, CreationBuildsThePoolAndAMufflableMusicChannel) {
    AudioController& audio = Controller();
    EXPECT_TRUE(audio.gameObject().persistent());
    ASSERT_EQ(audio.soundObjects.size(), 25u);
    EXPECT_EQ(audio.transform().children().size(), 1u) << "effect channels are made when first played";
    // All three plays fall in one frame, so the earlier channels are still busy and each play has
    // to take the next slot.
    for (size_t i = 0; i < 3; ++i) {
        AudioSource* channel = audio.Play("snd_button");
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel, audio.soundObjects[i].get()) << "slots fill in order";
        EXPECT_EQ(channel->transform().parent(), &audio.transform());
        EXPECT_NE(channel->gameObject().GetComponent<SoundController>(), nullptr);
        EXPECT_EQ(channel->outputAudioMixerGroup, audio.mixer);
    }
    // A slot is a reference that stays expired until a play needs it, so code that walks the pool
    // must test a slot before using it.
    EXPECT_TRUE(audio.soundObjects[3].expired());
    AudioSource* music = audio.background.get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->gameObject().name, "Background");
    EXPECT_EQ(music->outputAudioMixerGroup, audio.mixer);
    auto* filter = music->gameObject().GetComponent<AudioLowPassFilter>();
    ASSERT_NE(filter, nullptr);
    // The filter is attached from the start but switched off, so music sounds unmuffled until a
    // cut-off is set.
    EXPECT_FALSE(filter->enabled());
    EXPECT_EQ(audio.clips->size(), vk::test::DefaultClips().size());
}

TEST_F(AudioControllerTest, TheTemplateHoldsAReadyControllerThatLookUpFinds) {
    MakeRuntime();
    GameObject* placed = Templates::Instantiate("Prefabs/Audio/AudioController");
    ASSERT_NE(placed, nullptr);
    auto* fromTemplate = placed->GetComponent<AudioController>();
    ASSERT_NE(fromTemplate, nullptr);
    EXPECT_EQ(AudioController::instance(), fromTemplate);
    EXPECT_EQ(fromTemplate->soundObjects.size(), 25u);
    EXPECT_EQ(fromTemplate->backgroundsMusicNames, (std::vector<std::string>{"msc_game_1", "msc_game_2"}));
    EXPECT_TRUE(placed->persistent());
}

TEST_F(AudioControllerTest, SceneDataCanResizeThePool) {
    // The small template builds on the shipped one and overrides a single field. With 3 slots,
    // three sounds play and the fourth finds no channel and gets null.
    std::filesystem::create_directories(root_ / "Prefabs");
    std::ofstream(root_ / "Prefabs" / "SmallAudio.json")
        << R"({"template": "Prefabs/Audio/AudioController", "overrides": {"AudioController": {"maxClipsAtOnce": 3}}})";
    MakeRuntime();
    GameObject* placed = Templates::Instantiate("Prefabs/SmallAudio");
    ASSERT_NE(placed, nullptr);
    AudioController& audio = *placed->GetComponent<AudioController>();
    ASSERT_EQ(audio.soundObjects.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NE(audio.Play("snd_button"), nullptr);
    EXPECT_EQ(audio.Play("snd_coin"), nullptr);
}

TEST_F(AudioControllerTest, PoolOfTwentyFiveDropsTheTwentySixthSilently) {
    AudioController& audio = Controller();
    // Collecting the pointers shows that no channel was handed out twice: a reused one would leave
    // fewer than 25 entries.
    std::set<AudioSource*> used;
    for (int i = 0; i < 25; ++i) {
        AudioSource* channel = audio.Play("snd_button");
        ASSERT_NE(channel, nullptr) << "play " << i;
        EXPECT_TRUE(channel->isPlaying());
        EXPECT_EQ(channel->gameObject().name, "snd_button");
        used.insert(channel);
    }
    EXPECT_EQ(used.size(), 25u) << "same name in one frame plays on separate channels";
    // Capturing starts after the pool is full, so the empty log speaks for the refused play alone.
    LogCapture log;
    EXPECT_EQ(audio.Play("snd_coin"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(audio_->PlayCount("snd_button"), 25);
    EXPECT_EQ(audio_->PlayCount("snd_coin"), 0);

    Frames(4);  // every 0.3 s effect has ended
    EXPECT_NE(audio.Play("snd_coin"), nullptr) << "channels come back once their sound ends";
}

TEST_F(AudioControllerTest, AnIdleChannelThatPlayedTheClipIsReusedFirst) {
    AudioController& audio = Controller();
    AudioSource* button = audio.Play("snd_button");
    AudioSource* coin = audio.Play("snd_coin");
    ASSERT_NE(button, coin);
    EXPECT_EQ(button, audio.soundObjects[0].get());
    EXPECT_EQ(coin, audio.soundObjects[1].get());
    // After 0.4 s both 0.3 s clips have ended, so slot 0 and slot 1 are both free and the choice
    // between them shows the rule.
    Frames(4);
    ASSERT_FALSE(coin->isPlaying());

    EXPECT_EQ(audio.Play("snd_coin"), coin) << "not the first idle channel, the one that held the clip";
    EXPECT_EQ(audio.Exist("snd_button"), button);
    EXPECT_EQ(audio.Play("snd_death_enemy_1"), button) << "a new clip takes the first idle channel";
    // A channel's object carries the name of the clip it holds, and Exist finds channels by clip.
    // Taking over a channel therefore makes its former clip unknown, as the next check shows.
    EXPECT_EQ(button->gameObject().name, "snd_death_enemy_1");
    EXPECT_EQ(audio.Exist("snd_button"), nullptr);
}

TEST_F(AudioControllerTest, FreshChannelsStartAtPitchOneReusedOnesKeepTheirPitch) {
    AudioController& audio = Controller();
    AudioSource* channel = audio.Play("snd_button", nullptr, false, true);
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->loop);
    EXPECT_EQ(channel->pitch, 1.0f);
    // A time of 0 sets the pitch at once.
    audio.SetPitch(0.5f, 0.0f, channel);
    // The channel loops and would not end by itself; it has to be stopped before it can be reused.
    channel->Stop();
    EXPECT_EQ(audio.Play("snd_button"), channel);
    EXPECT_FALSE(channel->loop);
    EXPECT_EQ(channel->pitch, 0.5f);
    channel->Stop();
    // A different clip on the same channel brings the pitch back to 1, while the repeat of the
    // same clip above kept 0.5. A slowed sound therefore stays slowed until its pitch is set again
    // or its channel changes clip.
    EXPECT_EQ(audio.Play("snd_coin"), channel);
    EXPECT_EQ(channel->pitch, 1.0f);
}

TEST_F(AudioControllerTest, UnknownNamesAreLoggedOnlyWhileSoundIsOn) {
    AudioController& audio = Controller();
    struct Case {
        bool sound;
        const char* name;
        bool plays;
        int errors;
    } cases[] = {
        {true, "snd_no_such_thing", false, 1},
        {true, "snd_button", true, 0},
        {false, "snd_no_such_thing", false, 0},  // the switch is tested before the name
        {false, "snd_button", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.sound ? " sound on" : " sound off"));
        prefs_->playerData.sound = c.sound;
        // Each case counts its own plays, so the log must be emptied first.
        audio_->ClearPlayLog();
        LogCapture log;
        AudioSource* channel = audio.Play(c.name);
        EXPECT_EQ(channel != nullptr, c.plays);
        EXPECT_EQ(audio_->playLog().size(), c.plays ? 1u : 0u);
        EXPECT_EQ(log.Count(std::string("No SoundClip with name = ") + c.name), c.errors);
        // The total must match as well, so no other message may appear next to the expected one.
        EXPECT_EQ(log.Lines().size(), static_cast<size_t>(c.errors));
        if (c.errors) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("No SoundClip with name = ") + c.name));
        }
        if (channel) channel->Stop();
    }
}

TEST_F(AudioControllerTest, NumberedVariantsAreCountedByPrefixAndAllPlayable) {
    AudioController& audio = Controller();
    const int count = audio.CalculateSoundCount("snd_death_enemy_");
    EXPECT_EQ(count, 4);
    // "enemy" occurs in the four death clips of the test library, which has no rock variants,
    // hence the 0 further down.
    EXPECT_EQ(audio.CalculateSoundCount("enemy"), 4) << "a substring, not only a prefix";
    EXPECT_EQ(audio.CalculateSoundCount("msc_"), 2);
    EXPECT_EQ(audio.CalculateSoundCount("snd_rock_enemy_"), 0);
    for (int n = 1; n <= count; ++n) {
        LogCapture log;
        EXPECT_NE(audio.Play("snd_death_enemy_" + std::to_string(n)), nullptr) << n;
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(AudioControllerTest, DuplicateClipNamesKeepTheFirstAndSayso) {
    // The second snd_button differs in length, 0.8 s against 0.3 s. The raw list keeps all three
    // entries and the look-up table two.
    WriteLibrary({{"snd_button", 0.3f}, {"snd_coin", 0.3f}, {"snd_button", 0.8f}});
    // The warning comes while the controller is being built, so capturing has to start before
    // that.
    LogCapture log;
    AudioController& audio = Controller();
    ASSERT_EQ(audio.library.clips.size(), 3u);
    EXPECT_EQ(audio.clips->size(), 2u);
    EXPECT_EQ(audio.GetClip("snd_button"), audio.library.clips[0]);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Duplicate SoundClip with name = snd_button; the first one is used"));
}

TEST_F(AudioControllerTest, SoundSwitchMutesAndUnmutesThePool) {
    AudioController& audio = Controller();
    // A looping sound keeps its channel busy throughout the test, so there is a playing channel to
    // mute.
    AudioSource* laser = audio.Play("snd_laser_idle_loop", nullptr, false, true);
    ASSERT_NE(laser, nullptr);
    prefs_->playerData.sound = false;
    EXPECT_EQ(audio.Play("snd_button"), nullptr);
    EXPECT_TRUE(laser->isPlaying()) << "switching sound off does not stop what already plays";
    // Changing the preference blocks new plays but leaves existing channels as they are; this call
    // carries the switch over to them.
    audio.EnableDisableAllSounds();
    for (auto& ref : audio.soundObjects)
        if (ref) {
            EXPECT_TRUE(ref->mute);
        }
    EXPECT_FALSE(audio.background->mute) << "music has its own switch";
    prefs_->playerData.sound = true;
    audio.EnableDisableAllSounds();
    for (auto& ref : audio.soundObjects)
        if (ref) {
            EXPECT_FALSE(ref->mute);
        }

    // This mutes the pool although the switch is still on. Play therefore goes on handing out
    // channels, and a new one has to take over the mute.
    audio.DisableAllSounds();
    for (auto& ref : audio.soundObjects)
        if (ref) {
            EXPECT_TRUE(ref->mute);
        }
    AudioSource* later = audio.Play("snd_button");
    ASSERT_NE(later, nullptr);
    EXPECT_NE(later, laser);
    EXPECT_TRUE(later->mute) << "a channel made after the mute is muted too";
    audio.StopAllSounds();
    EXPECT_FALSE(laser->isPlaying());
}

TEST_F(AudioControllerTest, StopSoundsPausesTheLoopAndPlayResumesItOnTheSameChannel) {
    AudioController& audio = Controller();
    AudioSource* laser = audio.Play("snd_laser_idle_loop", nullptr, false, true);
    Frames(20);
    EXPECT_TRUE(audio.IsPlaying("snd_laser_idle_loop")) << "a looping clip plays past its length";
    // The loop is paused rather than stopped, and its channel keeps the clip, which is how the
    // later Play finds the same channel again.
    audio.StopSounds("snd_laser_idle_loop");
    EXPECT_FALSE(audio.IsPlaying("snd_laser_idle_loop"));
    EXPECT_TRUE(laser->isPaused());
    audio.StopSounds("snd_not_playing");  // nothing to pause: nothing happens
    EXPECT_EQ(audio.Play("snd_laser_idle_loop", nullptr, false, true), laser);
    EXPECT_TRUE(laser->isPlaying());
    // Resuming goes through Play and counts as a second play.
    EXPECT_EQ(audio_->PlayCount("snd_laser_idle_loop"), 2);
}

TEST_F(AudioControllerTest, ChannelLentToADestroyedObjectIsReplaced) {
    AudioController& audio = Controller();
    GameObject* enemy = runtime_->CreateObject("Enemy");
    // The channel is attached to the enemy and so is destroyed along with it. The pool must
    // survive losing a channel this way.
    AudioSource* lent = audio.Play("snd_death_enemy_2", enemy, true);
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(lent->transform().parent(), &enemy->transform());
    EXPECT_TRUE(lent->gameObject().GetComponent<SoundController>()->IfMultipleScenes());
    runtime_->Destroy(enemy);
    Frames(1);
    EXPECT_TRUE(audio.soundObjects[0].expired());

    // All 25 plays must succeed, so the slot of the lost channel has to be filled with a new one,
    // again under the controller. If it stayed dead, the 25th play would return null.
    for (int i = 0; i < 25; ++i) ASSERT_NE(audio.Play("snd_button"), nullptr) << i;
    EXPECT_EQ(audio.soundObjects[0]->gameObject().name, "snd_button");
    EXPECT_EQ(audio.soundObjects[0]->transform().parent(), &audio.transform());
    EXPECT_EQ(audio.Play("snd_button"), nullptr);
}

TEST_F(AudioControllerTest, MixerVolumeIsZeroOrMinusEightyDecibels) {
    AudioController& audio = Controller();
    // Starts at a value that is neither 0 nor -80, so a read that leaves it untouched cannot pass.
    float db = 1.0f;
    for (bool audible : {false, true, false}) {
        audio.SetSoundsAudibility(audible);
        ASSERT_TRUE(audio.audioMixer->GetFloat("volume", db));
        EXPECT_EQ(db, audible ? 0.0f : -80.0f);
        AudioSource* channel = audio.Play("snd_button");
        ASSERT_NE(channel, nullptr);
        // As a plain factor -80 dB would be 0.0001, but the voice has to come out with no gain
        // above zero, which is real silence.
        EXPECT_EQ(AudioSystem::VoiceFor(*channel, 44100).gain > 0.0f, audible);
        channel->Stop();
    }
}

TEST_F(AudioControllerTest, LowPassFiltersSwitchOnWithTheirCutOffAndOff) {
    AudioController& audio = Controller();
    auto* musicFilter = audio.background->gameObject().GetComponent<AudioLowPassFilter>();
    audio.SetBackgroundLowPassFilter(1610.0f);
    EXPECT_TRUE(musicFilter->enabled());
    EXPECT_EQ(musicFilter->cutoffFrequency, 1610.0f);
    audio.ResetBackgroundLowPassFilter();
    EXPECT_FALSE(musicFilter->enabled());
    // Setting and resetting works on the filter made at creation; a second component would muffle
    // the music twice.
    EXPECT_EQ(audio.background->gameObject().GetComponents<AudioLowPassFilter>().size(), 1u);

    audio.SetClipLowPassFilter("snd_coin", 800.0f);  // no channel holds it: nothing happens
    for (auto& ref : audio.soundObjects)
        if (ref) {
            EXPECT_EQ(ref->gameObject().GetComponent<AudioLowPassFilter>(), nullptr);
        }
    AudioSource* coin = audio.Play("snd_coin");
    audio.SetClipLowPassFilter("snd_coin", 800.0f);
    auto* coinFilter = coin->gameObject().GetComponent<AudioLowPassFilter>();
    ASSERT_NE(coinFilter, nullptr);
    EXPECT_TRUE(coinFilter->enabled());
    EXPECT_EQ(coinFilter->cutoffFrequency, 800.0f);
    // A second call has to change the cut-off of the filter already there, not add another.
    audio.SetClipLowPassFilter("snd_coin", 400.0f);
    EXPECT_EQ(coin->gameObject().GetComponents<AudioLowPassFilter>().size(), 1u);
    EXPECT_EQ(coinFilter->cutoffFrequency, 400.0f);
}

TEST_F(AudioControllerTest, ClipVolumeFadesOverItsTimeInRealTime) {
    AudioController& audio = Controller();
    // With the game's time stopped, the fade can advance only if it runs on real time.
    runtime_->time().timeScale = 0.0f;
    AudioSource* laser = audio.Play("snd_laser_idle_loop", nullptr, false, true);
    audio.SetClipVolume(0.0f, 0.5f, "snd_laser_idle_loop");
    Frames(2);
    // The fade is linear: 0.2 s of 0.5 s takes 0.4 off the starting volume of 1.
    EXPECT_NEAR(laser->volume, 0.6f, 1e-4f);
    Frames(3);
    EXPECT_EQ(laser->volume, 0.0f) << "set exactly to the target at the end";
    Frames(2);
    EXPECT_EQ(laser->volume, 0.0f);
    // With a time of 0 the volume is set within the call, no frame needed.
    audio.SetClipVolume(0.7f, 0.0f, "snd_laser_idle_loop");
    EXPECT_EQ(laser->volume, 0.7f);
}

TEST_F(AudioControllerTest, PitchMovesTowardsItsGoalAndStopsThere) {
    AudioController& audio = Controller();
    AudioSource* channel = audio.Play("snd_button");
    Frames(1);  // a 0.1 s frame: steps of |goal| × 0.1 ÷ time
    audio.SetPitch(2.0f, 1.0f, channel);
    // One call makes one step, here 2 × 0.1 ÷ 1 = 0.2 up from 1, so a caller repeats the call in
    // each frame to reach the goal.
    EXPECT_NEAR(channel->pitch, 1.2f, 1e-5f);
    // Ten more steps of 0.2 would reach 3.2; the pitch has to stop at 2.
    for (int i = 0; i < 10; ++i) audio.SetPitch(2.0f, 1.0f, channel);
    EXPECT_EQ(channel->pitch, 2.0f);
    audio.SetPitch(0.5f, 0.1f, channel);
    // The step follows the goal, not the distance: 0.5 × 0.1 ÷ 0.1 = 0.5, taken downwards from 2.
    EXPECT_NEAR(channel->pitch, 1.5f, 1e-5f);
    audio.SetPitch(0.5f, 0.0f, channel);
    EXPECT_EQ(channel->pitch, 0.5f);
    audio.SetPitch(1.0f, 1.0f, nullptr);  // no channel: nothing to do
}

TEST_F(AudioControllerTest, PlaySoundPlaysItsClipFromASceneEvent) {
    AudioController& audio = Controller();
    // The component is handed no controller; it has to find the running one by itself.
    auto* button = runtime_->CreateObject("Button")->AddComponent<PlaySound>();
    button->clip = "snd_button";
    button->Play();
    EXPECT_TRUE(audio.IsPlaying("snd_button"));
    EXPECT_EQ(audio_->PlayCount("snd_button"), 1);
    LogCapture log;
    button->clip = "";
    button->Play();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No SoundClip with name = "));
}

// ---- music -----------------------------------------------------------------------------------

TEST_F(MusicPlayListTest, TracksAlternateAtEachEndInRealTime) {
    AudioController& audio = Controller();
    runtime_->time().timeScale = 0.0f;  // paused game: music goes on
    audio.PlayBackgroundMusicInLoop(0);
    EXPECT_TRUE(audio.IsBackgroundPlaying());
    EXPECT_EQ(audio.GetBackground(), "msc_game_1");
    Frames(12);  // 1 s track, seen ended by the next 0.1 s check
    EXPECT_EQ(audio.GetBackground(), "msc_game_2");
    EXPECT_EQ(audio.backgroundTrackIndex(), 1);
    Frames(17);
    EXPECT_EQ(audio.GetBackground(), "msc_game_1");
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"msc_game_1", "msc_game_2", "msc_game_1"}));
    // The channel must not loop, or a track would never end and the list would not move on.
    EXPECT_FALSE(audio.background->loop);
}

TEST_F(MusicPlayListTest, StartingAgainWhilePlayingChangesNothing) {
    AudioController& audio = Controller();
    audio.PlayBackgroundMusicInLoop(1);
    Frames(3);
    // Music is already playing, so this request is ignored, index and all.
    audio.PlayBackgroundMusicInLoop(0);
    EXPECT_EQ(audio.GetBackground(), "msc_game_2");
    EXPECT_EQ(audio_->playLog().size(), 1u);
    // Track 1 ends and the list wraps round to track 0. A second watcher left by the ignored call
    // would add another entry to the log.
    Frames(15);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"msc_game_2", "msc_game_1"}))
        << "one watcher: the end advances the list once";
}

TEST_F(MusicPlayListTest, SwitchingTracksByHandLeavesOneWatcher) {
    AudioController& audio = Controller();
    audio.PlayBackgroundMusicInLoop(0);
    // The watcher of the first track must not live on beside the new one, or the end of msc_game_2
    // would advance the list twice.
    audio.SwitchBackgroundTrack(1);
    Frames(17);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"msc_game_1", "msc_game_2", "msc_game_1"}));
}

TEST_F(MusicPlayListTest, FadesInWhenMusicIsOnAndStaysSilentWhenOff) {
    for (bool music : {true, false}) {
        SCOPED_TRACE(music ? "music on" : "music off");
        AudioController& audio = Controller();
        prefs_->playerData.music = music;
        audio.PlayBackgroundMusicInLoop(0);
        EXPECT_EQ(audio.background->volume, 0.0f);
        Frames(2);
        if (music) {
            // At 0.2 s into the 0.4 s fade a linear rise would stand at 0.5, so a higher value
            // shows the easing.
            EXPECT_GT(audio.background->volume, 0.5f) << "exponential ease-out rises fast";
            EXPECT_LT(audio.background->volume, 1.0f);
        }
        Frames(3);
        EXPECT_EQ(audio.background->volume, music ? 1.0f : 0.0f);
        EXPECT_TRUE(audio.IsBackgroundPlaying());
        // The old runtime goes first and then the registered singletons, so the next round gets a
        // new controller whose volume starts from 0 again.
        runtime_.reset();
        SingletonRegistry::ResetAll();
    }
}

TEST_F(MusicPlayListTest, VolumeRequestsFollowTheMusicSwitch) {
    AudioController& audio = Controller();
    audio.PlayBackgroundMusicInLoop(0);
    Frames(6);
    ASSERT_EQ(audio.background->volume, 1.0f);

    audio.SetBackgroundVolume(0.37f, 0.0f);
    EXPECT_EQ(audio.background->volume, 0.37f);
    prefs_->playerData.music = false;
    // This is a request to raise the volume with music switched off, and it has to be dropped. The
    // next one lowers it and must get through.
    audio.SetBackgroundVolume(1.0f, 0.5f);
    Frames(6);
    EXPECT_EQ(audio.background->volume, 0.37f) << "no raising the volume while music is off";
    audio.SetBackgroundVolume(0.0f, 0.0f);
    EXPECT_EQ(audio.background->volume, 0.0f) << "silencing works whatever the switch";

    prefs_->playerData.music = true;
    // Carries the changed switch over to the music already playing, as a fade that is complete
    // after 0.4 s.
    audio.EnableDisableMusic();
    Frames(4);
    EXPECT_EQ(audio.background->volume, 1.0f);
    prefs_->playerData.music = false;
    audio.EnableDisableMusic();
    Frames(4);
    EXPECT_EQ(audio.background->volume, 0.0f);
}

TEST_F(MusicPlayListTest, TheNewestVolumeRequestWinsOverARunningFade) {
    AudioController& audio = Controller();
    audio.PlayBackgroundMusicInLoop(0);  // fading in over 0.4 s
    Frames(1);
    audio.SetBackgroundVolume(0.37f, 0.0f);  // the level lowers it at once
    // This runs past the end of the first fade. If that fade were still alive, it would overwrite
    // 0.37 and end at 1.
    Frames(6);
    EXPECT_EQ(audio.background->volume, 0.37f);
}

TEST_F(MusicPlayListTest, BackgroundNameIsEmptyWhenSilentOrMuted) {
    AudioController& audio = Controller();
    EXPECT_EQ(audio.GetBackground(), "");
    EXPECT_FALSE(audio.IsBackgroundPlaying());
    audio.PlayBackgroundMusicInLoop(0);
    // The track goes on playing while muted, and its name returns with the sound, so an empty name
    // does not prove that nothing plays.
    audio.background->mute = true;
    EXPECT_EQ(audio.GetBackground(), "");
    audio.background->mute = false;
    EXPECT_EQ(audio.GetBackground(), "msc_game_1");
}

TEST_F(MusicPlayListTest, MissingTracksAreLoggedInsteadOfSpinning) {
    WriteLibrary({{"snd_button", 0.3f}});
    AudioController& audio = Controller();
    LogCapture log;
    audio.PlayBackgroundMusicInLoop(0);
    // The error must appear once, although several frames pass: the watcher may not try the
    // missing track again in each check.
    Frames(3);
    EXPECT_FALSE(audio.IsBackgroundPlaying());
    EXPECT_EQ(log.Count("No SoundClip with name = msc_game_1"), 1);
    // An index beyond the list is reported as an error of its own, before any clip name is looked
    // up.
    audio.PlayBackgroundMusicInLoop(5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No music track at index 5"));
}
