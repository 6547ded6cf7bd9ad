#pragma once
// Ease curves: map normalised time t in [0, 1] to progress, 0 at t = 0 and 1 at t = 1. Back
// curves overshoot (go outside [0, 1] in between); so do tweened values that use them.
#include <optional>
#include <string_view>

namespace vk {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    BackOutStrong,  // OutBack with a larger overshoot (s = 2.10158 instead of 1.70158)
};

// t is clamped to [0, 1] first.
float Evaluate(Ease ease, float t);

// "OutQuad", "BackOutStrong", …: the enumerator's own name.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace vk
