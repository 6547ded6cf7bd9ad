/*
 * Computes easing curves and maps them to and from their names. Evaluate clamps the time and picks
 * a formula; most in-out curves are built from their ease-in by InOut, and the out powers mirror
 * the in powers. The name table is indexed by enumerator value, so its order must follow Ease.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/core/Math.h"

namespace vk {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackStrong = 2.10158f;
constexpr float kBackInOut = kBack * 1.525f;

// With u running from -1 to 0 the result goes from 0 to 1, and a larger s overshoots further. For
// s = 1.70158, t = 0.5 already gives about 1.088.
float OutBackWith(float t, float s) {
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

// Four parabolas that meet at progress 1. The added constants are the low points of the later
// arcs: 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from an ease-in: the first half eases in, the second half is its mirror image.
template <class In>
float InOut(float t, In in) {
    // With a quadratic ease-in, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InExpo(float t) {
    // The power alone would start at 2^-10, about 0.001, instead of 0.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}

constexpr std::string_view kNames[] = {
    "Linear",  "InQuad",    "OutQuad",    "InOutQuad", "InCubic",   "OutCubic",  "InOutCubic",
    "InQuint", "OutQuint",  "InOutQuint", "InSine",    "OutSine",   "InOutSine", "InExpo",
    "OutExpo", "InOutExpo", "InBack",     "OutBack",   "InOutBack", "OutBounce", "BackOutStrong",
};
constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
// Catches a missing name, but not two names in the wrong order.
static_assert(kCount == static_cast<int>(Ease::BackOutStrong) + 1, "every ease needs a name");

}  // namespace

float Evaluate(Ease ease, float t) {
    t = mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return Power(t, 2);
        case Ease::OutQuad:
            return 1.0f - Power(1.0f - t, 2);
        case Ease::InOutQuad:
            return InOut(t, [](float x) { return Power(x, 2); });
        case Ease::InCubic:
            return Power(t, 3);
        case Ease::OutCubic:
            return 1.0f - Power(1.0f - t, 3);
        case Ease::InOutCubic:
            return InOut(t, [](float x) { return Power(x, 3); });
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::OutQuint:
            return 1.0f - Power(1.0f - t, 5);
        case Ease::InOutQuint:
            return InOut(t, [](float x) { return Power(x, 5); });
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return (1.0f - std::cos(t * kPi)) / 2.0f;
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            // Without the test the curve would end at about 0.999.
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t >= 1.0f ? 1.0f : InOut(t, InExpo);
        case Ease::InBack:
            // Negative until t reaches about 0.63, which is the pull backwards before the move.
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack:
            return OutBackWith(t, kBack);
        case Ease::InOutBack:
            return InOut(t, [](float x) { return x * x * ((kBackInOut + 1.0f) * x - kBackInOut); });
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::BackOutStrong:
            return OutBackWith(t, kBackStrong);
    }
    // Reached only by a value that is no enumerator; it then acts as Linear, matching the fallback
    // in EaseName.
    return t;
}

std::string_view EaseName(Ease ease) {
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kCount ? kNames[i] : std::string_view("Linear");
}

// Matches the exact spelling, including case.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace vk
