/*
 * Checks how channels start, advance, pause and end, mostly on the null backend, where ticking the
 * runtime moves playback and no sound card is involved. A test gives the source a clip, calls Play
 * and runs frames, then reads the state from the source or the start log from the audio system.
 * The last two tests cover the choice of backend and real playback, where a separate thread moves
 * the position.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

using namespace vk;

namespace {
constexpr int kRate = 8000;

std::shared_ptr<AudioClip> Silence(const std::string& name, float seconds) {
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(seconds * kRate)), 1, kRate);
}

// Members are initialised in the order they are declared: the runtime has to exist before the
// audio system is added to it, and the audio system is in place before the first source is
// created.
struct NullAudioTest : ::testing::Test {
    Runtime runtime;
    AudioSystem& audio = runtime.Add(std::make_unique<AudioSystem>(AudioSystem::Backend::Null));
    AudioSource* source = runtime.CreateObject("channel")->AddComponent<AudioSource>();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Tick(0.1f);
    }
};
}  // namespace

TEST_F(NullAudioTest, ClipEndsAfterItsLengthDividedByPitch) {
    struct Case {
        float pitch;
        int framesPlaying;  // 0.1 s frames after which it still plays; one more ends it
    };
    // At pitch 2 the one-second clip lasts 0.5 s, or 5 frames, so it still plays after 4. At pitch
    // 0.5 it lasts 20 frames and still plays after 19.
    const Case cases[] = {{1.0f, 9}, {2.0f, 4}, {0.5f, 19}};
    for (const Case& c : cases) {
        source->SetClip(Silence("snd_one_second", 1.0f));
        source->pitch = c.pitch;
        ASSERT_TRUE(source->Play());
        Frames(c.framesPlaying);
        EXPECT_TRUE(source->isPlaying()) << "pitch " << c.pitch;
        Frames(1);
        EXPECT_FALSE(source->isPlaying()) << "pitch " << c.pitch;
        EXPECT_EQ(source->time(), 0.0f);
    }
}

TEST_F(NullAudioTest, TimeRunsInRealTimeWhateverTheTimeScale) {
    // With game time standing still, five frames of 0.1 s must still move the clip to 0.5 s.
    runtime.time().timeScale = 0.0f;
    source->SetClip(Silence("snd_one_second", 1.0f));
    source->Play();
    Frames(5);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    Frames(5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(NullAudioTest, LoopingClipKeepsPlayingAndWraps) {
    source->SetClip(Silence("snd_laser_loop", 0.3f));
    source->loop = true;
    source->Play();
    Frames(10);
    EXPECT_TRUE(source->isPlaying());
    // Ten frames make 1.0 s, which is three full loops of 0.3 s and 0.1 s into the fourth.
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
}

TEST_F(NullAudioTest, PauseHoldsThePositionAndStopRewinds) {
    source->SetClip(Silence("snd_one_second", 1.0f));
    source->Play();
    Frames(3);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // Two seconds pass while paused, twice the clip's length, so a position that kept running
    // would show.
    Frames(20);
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
    source->UnPause();
    // From 0.3 s, six frames lead to 0.9 s, still inside the clip; the seventh reaches its end.
    Frames(6);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    Frames(2);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(NullAudioTest, PlayLogRecordsEachStartWithItsFrame) {
    auto win = Silence("snd_win", 0.5f);
    source->SetClip(win);
    Frames(2);
    source->Play();
    Frames(1);
    source->UnPause();  // resuming is not a new play
    source->SetClip(Silence("snd_button", 0.1f));
    source->Play();

    EXPECT_EQ(audio.PlayCount("snd_win"), 1);
    EXPECT_EQ(audio.PlayCount("snd_button"), 1);
    EXPECT_EQ(audio.PlayCount("snd_lose"), 0);
    ASSERT_EQ(audio.playLog().size(), 2u);
    EXPECT_EQ(audio.playLog()[0].clip, "snd_win");
    EXPECT_EQ(audio.playLog()[0].channel, "channel");
    // The log holds the frame count at the moment of Play: two ticks ran before the first start
    // and one more before the second.
    EXPECT_EQ(audio.playLog()[0].frame, 2);
    EXPECT_EQ(audio.playLog()[1].frame, 3);
    audio.ClearPlayLog();
    EXPECT_EQ(audio.PlayCount("snd_win"), 0);
}

TEST_F(NullAudioTest, ChangingTheClipStopsTheChannel) {
    source->SetClip(Silence("a", 1.0f));
    source->Play();
    source->SetClip(Silence("b", 1.0f));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(NullAudioTest, NothingPlaysWithoutAClipOrOnADisabledChannel) {
    LogCapture log;
    EXPECT_FALSE(source->Play());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on channel has no clip to play"));
    source->SetClip(Silence("snd_win", 1.0f));
    // Play on an inactive object returns false and leaves no entry in the play log either.
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->Play());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.PlayCount("snd_win"), 0);
}

TEST_F(NullAudioTest, DeactivatingOrDestroyingAChannelStopsIt) {
    source->SetClip(Silence("a", 1.0f));
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());

    auto* other = runtime.CreateObject("other")->AddComponent<AudioSource>();
    other->SetClip(Silence("b", 1.0f));
    other->Play();
    ASSERT_EQ(audio.Sources().size(), 2u);
    runtime.Destroy(&other->gameObject());
    // Frames are run after Destroy before the list of sources is expected to have let go of the
    // channel.
    Frames(2);
    ASSERT_EQ(audio.Sources().size(), 1u);
    EXPECT_EQ(audio.Sources()[0], source);
}

TEST(AudioBackend, HeadlessRunsChooseTheNullBackend) {
    Application::SetHeadless(true);
    AudioSystem audio;
    // The flag is shared by the whole process, so it is reset at once. The check below still sees
    // the null backend because the choice was made in the constructor.
    Application::SetHeadless(false);
    EXPECT_EQ(audio.backend(), AudioSystem::Backend::Null);
}

TEST(AudioBackend, DeviceBackendPlaysOnTheAudioThreadAndASecondDeviceFallsBack) {
    // The final 0 keeps a driver already set in the environment. SDL's dummy driver lets the test
    // run on machines without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Runtime runtime;
    auto& audio = runtime.Add(std::make_unique<AudioSystem>(AudioSystem::Backend::Device));
    if (audio.backend() != AudioSystem::Backend::Device) GTEST_SKIP() << "no audio driver here";

    {
        LogCapture log;
        // While the first system holds the device, a second one has to fall back to the null
        // backend with a single warning. It is destroyed at the end of this block, before the
        // playback part.
        AudioSystem second(AudioSystem::Backend::Device);
        EXPECT_EQ(second.backend(), AudioSystem::Backend::Null);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    }

    auto* source = runtime.CreateObject("channel")->AddComponent<AudioSource>();
    // Ten seconds of sound outlast the five-second deadline below, so the clip can't have ended
    // when isPlaying is checked.
    source->SetClip(AudioClip::FromSamples("snd_win", std::vector<float>(kRate * 10), 1, kRate));
    source->Play();
    EXPECT_EQ(audio.PlayCount("snd_win"), 1);
    // The sound card's thread moves the position; the game sees it at the start of a frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The audio thread runs on its own clock, so the loop polls until the position moves; the
    // deadline keeps a stuck device from hanging the test.
    while (source->time() == 0.0f && std::chrono::steady_clock::now() < deadline) {
        runtime.Tick(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GT(source->time(), 0.0f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    // One more frame takes in what the audio thread reports, which must not bring back the old
    // position.
    runtime.Tick(0.02f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}
