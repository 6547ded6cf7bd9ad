/*
 * Checks the conversion from decibels to gain and how named parameters reach the volume of mixer
 * groups. A group's effective gain is its own gain times the master's, and a new mixer already
 * exposes the master volume as "volume".
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"

using namespace vk;

TEST(AudioMixer, DecibelsMapToGainWithMinus80AsSilence) {
    struct Case {
        float db, gain;
    };
    // Gain is 10^(dB/20), so -20 dB gives 0.1 and -6.0206 dB gives 0.5. From -80 dB down, and for
    // NaN, silence is expected.
    const Case cases[] = {{0.0f, 1.0f},   {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {6.0206f, 2.0f},
                          {-80.0f, 0.0f}, {-200.0f, 0.0f},  {NAN, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(DecibelsToGain(c.db), c.gain, 1e-4f) << c.db;
}

TEST(AudioMixer, VolumeParameterDrivesTheMasterGroupAndEveryGroupBelowIt) {
    AudioMixer mixer;
    auto sfx = mixer.AddGroup("Sfx");
    sfx->volumeDecibels = -6.0206f;
    float db = 1.0f;
    ASSERT_TRUE(mixer.GetFloat("volume", db));
    EXPECT_EQ(db, 0.0f);
    EXPECT_NEAR(sfx->EffectiveGain(), 0.5f, 1e-4f);

    ASSERT_TRUE(mixer.SetFloat("volume", -80.0f));
    ASSERT_TRUE(mixer.GetFloat("volume", db));
    EXPECT_EQ(db, -80.0f);
    EXPECT_EQ(mixer.master()->EffectiveGain(), 0.0f);
    EXPECT_EQ(sfx->EffectiveGain(), 0.0f);

    // Silencing the master leaves the group's own level alone, so its half gain returns with the
    // master.
    mixer.SetFloat("volume", 0.0f);
    EXPECT_NEAR(sfx->EffectiveGain(), 0.5f, 1e-4f);
}

TEST(AudioMixer, UnknownParametersAreRefusedAndExposedOnesCanBeAdded) {
    AudioMixer mixer;
    auto music = mixer.AddGroup("Music");
    float db = 3.0f;
    EXPECT_FALSE(mixer.SetFloat("musicVolume", -10.0f));
    EXPECT_FALSE(mixer.GetFloat("musicVolume", db));
    // A refused read must leave the caller's variable untouched.
    EXPECT_EQ(db, 3.0f);
    EXPECT_EQ(music->volumeDecibels, 0.0f);

    mixer.ExposeVolume("musicVolume", music);
    EXPECT_TRUE(mixer.SetFloat("musicVolume", -10.0f));
    EXPECT_EQ(music->volumeDecibels, -10.0f);
    EXPECT_EQ(mixer.master()->volumeDecibels, 0.0f);
    EXPECT_EQ(mixer.FindGroup("Music"), music);
    EXPECT_EQ(mixer.FindGroup("Nope"), nullptr);
}
