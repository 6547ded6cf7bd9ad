// The audio thread's side of playback, driven directly (no sound card needed): what a channel
// becomes as voice parameters, and what the mixer renders from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VoiceTable.h"
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"

using namespace vk;

namespace {
constexpr int kRate = 44100;

std::shared_ptr<AudioClip> Tone(float hz, float seconds, float amplitude = 0.5f) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(2.0f * kPi * hz * static_cast<float>(i) / kRate);
    return AudioClip::FromSamples("tone", std::move(s), 1, kRate);
}

// Takes the largest absolute value over both sides, so silence means that left and right are both
// zero.
float Peak(const std::vector<float>& out) {
    float p = 0.0f;
    for (float v : out) p = std::max(p, std::fabs(v));
    return p;
}

// The audio system uses the null backend, and the tests feed their own voice table instead. Tone
// and table share one rate, so at pitch 1 one output frame uses up one clip frame.
struct VoiceMixingTest : ::testing::Test {
    Runtime runtime;
    AudioSystem& audio = runtime.Add(std::make_unique<AudioSystem>(AudioSystem::Backend::Null));
    VoiceTable table{kRate};
    AudioSource* source = runtime.CreateObject("channel")->AddComponent<AudioSource>();

    // Submits the channel as the device backend would and renders `frames`.
    std::vector<float> Render(int frames) {
        // The channel goes in as voice 1, the id the tests later pass to Status. Each call takes
        // the source's settings afresh, so a change to pitch, volume or filter counts from the
        // next Render.
        table.Submit({{1, AudioSystem::VoiceFor(*source, kRate)}});
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        table.Mix(out.data(), frames);
        return out;
    }
};
}  // namespace

TEST_F(VoiceMixingTest, PitchTwoPlaysTheClipInHalfTheTime) {
    source->SetClip(Tone(440.0f, 1.0f));
    source->pitch = 2.0f;
    source->Play();
    // At pitch 2 each output frame advances the clip by two, so 22000 frames reach 44000 of 44100.
    // The next 100 would need 200 and run past the end.
    Render(22000);
    EXPECT_FALSE(table.Status(1)->ended);
    EXPECT_NEAR(table.Status(1)->frame, 44000.0, 1e-6);
    Render(100);
    EXPECT_TRUE(table.Status(1)->ended);
}

TEST_F(VoiceMixingTest, ResamplesBetweenSamplesAtLowPitch) {
    // A ramp played at half speed must land halfway between its samples.
    std::vector<float> ramp(100);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.01f * static_cast<float>(i);
    source->SetClip(AudioClip::FromSamples("ramp", ramp, 1, kRate));
    source->pitch = 0.5f;
    source->Play();
    auto out = Render(50);
    for (int k = 0; k < 50; ++k) {
        // Output frame k reads the clip at k / 2: k = 1 falls between 0 and 0.01 and gives 0.005.
        // Clips keep 16-bit samples, hence a tolerance of one step.
        ASSERT_NEAR(out[static_cast<size_t>(k) * 2], 0.005f * k, 1.0f / 32768.0f) << k;  // a 16-bit step
        ASSERT_EQ(out[static_cast<size_t>(k) * 2], out[static_cast<size_t>(k) * 2 + 1])
            << "mono goes to both sides";
    }
}

TEST_F(VoiceMixingTest, LevelFollowsVolumeMuteAndTheMixerVolumeParameter) {
    auto mixer = std::make_shared<AudioMixer>("Main");
    source->outputAudioMixerGroup = mixer->master();
    source->SetClip(Tone(440.0f, 0.5f, 0.5f));
    struct Case {
        float db, volume;
        bool mute;
        float peak;
    };
    // The expected peak is the tone's 0.5 times the mixer gain and the volume: -6.0206 dB halves
    // it to 0.25, and so does a volume of 0.5.
    const Case cases[] = {
        {0.0f, 1.0f, false, 0.5f},   {-6.0206f, 1.0f, false, 0.25f}, {0.0f, 0.5f, false, 0.25f},
        {-80.0f, 1.0f, false, 0.0f}, {0.0f, 1.0f, true, 0.0f},
    };
    for (const Case& c : cases) {
        mixer->SetFloat("volume", c.db);
        source->volume = c.volume;
        source->mute = c.mute;
        // Started anew for each case, so that every case renders the same stretch from the
        // beginning of the clip.
        source->Play();
        EXPECT_NEAR(Peak(Render(4410)), c.peak, 0.005f)
            << c.db << " dB, volume " << c.volume << ", mute " << c.mute;
    }
}

TEST_F(VoiceMixingTest, LowPassFilterOnTheObjectMuffles6kHzOnlyWhileEnabled) {
    source->SetClip(Tone(6000.0f, 1.0f, 0.5f));
    // A loop keeps the tone going across all three renders; one second holds a whole number of
    // periods at 6 kHz, so the wrap makes no jump.
    source->loop = true;
    auto* filter = source->gameObject().AddComponent<AudioLowPassFilter>();
    filter->cutoffFrequency = 1610.0f;
    source->Play();
    Render(4410);  // let the filter settle
    // At 6 kHz the filter leaves about 0.072 of the level, so a peak of 0.5 drops to roughly
    // 0.036.
    EXPECT_LT(Peak(Render(4410)), 0.06f);
    filter->SetEnabled(false);
    EXPECT_NEAR(Peak(Render(4410)), 0.5f, 0.01f);
}

TEST_F(VoiceMixingTest, LoopingClipWrapsAndNeverEnds) {
    source->SetClip(Tone(440.0f, 0.1f));
    source->loop = true;
    source->Play();
    // The clip is 4410 frames long: three full rounds and 100 more leave the position at 100.
    Render(4410 * 3 + 100);
    EXPECT_FALSE(table.Status(1)->ended);
    EXPECT_NEAR(table.Status(1)->frame, 100.0, 1e-6);
}

TEST_F(VoiceMixingTest, PausedAndStoppedChannelsAreSilentAndRestartFromTheBeginning) {
    source->SetClip(Tone(440.0f, 1.0f));
    source->Play();
    Render(1000);
    source->Pause();
    // A paused voice is still submitted: it gives silence, and its position stays at 1000 although
    // another 1000 frames are rendered.
    EXPECT_EQ(Peak(Render(1000)), 0.0f);
    EXPECT_NEAR(table.Status(1)->frame, 1000.0, 1e-6);
    source->Play();  // a new start goes back to frame 0
    Render(10);
    EXPECT_NEAR(table.Status(1)->frame, 10.0, 1e-6);
}

TEST_F(VoiceMixingTest, ChannelsLeftOutOfASubmissionAreDropped) {
    source->SetClip(Tone(440.0f, 1.0f));
    source->Play();
    Render(10);
    ASSERT_TRUE(table.Status(1).has_value());
    // A submission replaces the whole set of voices, so an empty one removes voice 1, and Status
    // has nothing left to return for it.
    table.Submit({});
    EXPECT_FALSE(table.Status(1).has_value());
    std::vector<float> out(200);
    table.Mix(out.data(), 100);
    EXPECT_EQ(Peak(out), 0.0f);
}
