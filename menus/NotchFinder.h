#pragma once
// Whether the screen has a notch (or anything else eating into its top or bottom): the safe area
// is shorter than the screen.
namespace vk {

struct NotchFinder {
    static bool IsNotch();
};

}  // namespace vk
