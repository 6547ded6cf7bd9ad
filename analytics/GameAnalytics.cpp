/*
 * Keeps a started flag for each thread, so Initialize logs once per thread and IsInitialized
 * answers for the calling thread.
 */
#include "analytics/GameAnalytics.h"

#include "platform/core/Log.h"

namespace vk::GameAnalytics {
namespace {
thread_local bool gInitialized = false;
}

void Initialize() {
    if (gInitialized) return;
    gInitialized = true;
    Log::Info("[ANALYTICS] GameAnalytics initialized");
}

bool IsInitialized() {
    return gInitialized;
}

}  // namespace vk::GameAnalytics
