/*
 * Prints two start-up times from the monotonic clock, checked after each frame; AfterFrame returns
 * true when the second is printed.
 */
#include "app/vantor/StartUpReport.h"

#include <time.h>

#include <iostream>

#include "core/SceneNames.h"
#include "menus/LoadingCanvasController.h"
#include "platform/core/Runtime.h"

namespace vk {
namespace {
long long MonotonicNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}
}  // namespace

bool StartUpReport::AfterFrame(Runtime& runtime) {
    if (!firstFrame_) {
        // Set before the scene test, so a run already in the menu prints both lines in one call.
        firstFrame_ = true;
        std::cout << "start-up first-frame " << MonotonicNanoseconds() << std::endl;
    }
    if (runtime.activeSceneName() != scenes::kMainMenu) return false;
    auto* loading = runtime.FindObjectOfType<LoadingCanvasController>(true);
    // No loading controller counts as gone.
    if (loading && loading->IsShown()) return false;
    std::cout << "start-up menu-input " << MonotonicNanoseconds() << std::endl;
    return true;
}

}  // namespace vk
