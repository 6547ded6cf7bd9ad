#include "profile/SaveQuarantine.h"

#include "platform/core/DataFolder.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "profile/LocalClock.h"

namespace vk::SaveQuarantine {

std::string UnreadableName(const std::string& fileName, std::chrono::system_clock::time_point when) {
    return fileName + ".unreadable-" + LocalClock::UtcStamp(when);
}

std::optional<std::string> MoveAside(const std::string& fileName, const std::string& reason) {
    const std::string base = UnreadableName(fileName, Device::Now());
    std::string target = base;
    // Never replace an earlier unreadable copy.
    for (int n = 2; DataFolder::Exists(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    if (DataFolder::Exists(target) || !DataFolder::Rename(fileName, target)) {
        Log::Error("Could not read " + fileName + " (" + reason + ") and could not move it aside to " +
                   target);
        return std::nullopt;
    }
    Log::Error("Could not read " + fileName + " (" + reason + "); moved it aside to " + target +
               " and continued with defaults");
    return target;
}

}  // namespace vk::SaveQuarantine
