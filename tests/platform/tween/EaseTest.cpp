/*
 * Checks the easing curves by value, by shape and by name. Evaluate maps a time from 0 to 1 onto
 * progress, which may leave that range in between for the back curves. Fixed points pin each
 * formula, while loops over one shared list check the ends and the names.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

using namespace vk;

namespace {
// Written out by hand, so a new curve is covered by the loops below only once it is added here.
constexpr Ease kAll[] = {
    Ease::Linear,     Ease::InQuad,    Ease::OutQuad,       Ease::InOutQuad,  Ease::InCubic, Ease::OutCubic,
    Ease::InOutCubic, Ease::InQuint,   Ease::OutQuint,      Ease::InOutQuint, Ease::InSine,  Ease::OutSine,
    Ease::InOutSine,  Ease::InExpo,    Ease::OutExpo,       Ease::InOutExpo,  Ease::InBack,  Ease::OutBack,
    Ease::InOutBack,  Ease::OutBounce, Ease::BackOutStrong,
};

// Samples 1001 evenly spaced times. The search starts from 0, so a curve lying below zero would
// report 0.
float Peak(Ease e) {
    float peak = 0.0f;
    for (int i = 0; i <= 1000; ++i) peak = std::fmax(peak, Evaluate(e, i / 1000.0f));
    return peak;
}
}  // namespace

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t, value;
    };
    // InOutQuad shows the two halves: at 0.25 it is 2 * 0.25² = 0.125, and at 0.75 it is 1 - 2 *
    // 0.25² = 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutExpo, 0.75f, 0.984375f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.75f, 1.0996818f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::BackOutStrong, 0.5f, 1.1376975f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 2e-6f) << EaseName(c.ease) << "(" << c.t << ")";
}

// The end must be exactly 1, so that a finished tween lands on its target without a rounding
// error. The start is allowed 1e-6, which the bare formula 2^(10(t-1)) would miss: it gives about
// 0.001 at time 0.
TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsTime) {
    for (Ease e : kAll) {
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f) << EaseName(e);
        EXPECT_NEAR(Evaluate(e, -0.5f), 0.0f, 1e-6f) << EaseName(e);
    }
}

TEST(Ease, BackCurvesOvershootAndTheStrongOneMore) {
    const float back = Peak(Ease::OutBack), strong = Peak(Ease::BackOutStrong);
    EXPECT_NEAR(back, 1.1f, 0.002f);  // the classic 10 % overshoot of s = 1.70158
    EXPECT_GT(strong, back + 0.03f);
    EXPECT_LE(Peak(Ease::OutBounce), 1.0f);
    EXPECT_LE(Peak(Ease::OutExpo), 1.0f);
}

TEST(Ease, NamesRoundTrip) {
    // EaseFromName returns an optional, and an empty one does not equal e, so an unrecognised name
    // fails here too.
    for (Ease e : kAll) EXPECT_EQ(EaseFromName(EaseName(e)), e);
    EXPECT_EQ(EaseName(Ease::BackOutStrong), "BackOutStrong");
    EXPECT_FALSE(EaseFromName("easeOutElastic").has_value());
}
