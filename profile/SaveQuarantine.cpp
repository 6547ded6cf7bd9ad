/*
 * Sets saves that cannot be read whole aside under a time-stamped name, by renaming the file or by
 * writing out text the caller already holds. Both ways take their target from FreeName, log the
 * outcome as an error and return nothing on failure. SaveFileReader turns that empty result into a
 * blockReason, so the original is not written over.
 */
#include "profile/SaveQuarantine.h"

#include "platform/core/DataFolder.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "profile/LocalClock.h"

namespace vk::SaveQuarantine {
namespace {
// A name free for the copy: never replaces an earlier unreadable copy.
std::optional<std::string> FreeName(const std::string& fileName) {
    const std::string base = UnreadableName(fileName, Device::Now());
    std::string target = base;
    // Two copies in the same second share a stamp, so the second gets "-2". The last name tried
    // ends in "-999".
    for (int n = 2; DataFolder::Exists(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    // The loop also ends when the numbers run out, so the last name needs its own test.
    if (DataFolder::Exists(target)) return std::nullopt;
    return target;
}
}  // namespace

std::string UnreadableName(const std::string& fileName, std::chrono::system_clock::time_point when) {
    return fileName + ".unreadable-" + LocalClock::UtcStamp(when);
}

std::optional<std::string> MoveAside(const std::string& fileName, const std::string& reason) {
    auto target = FreeName(fileName);
    if (!target || !DataFolder::Rename(fileName, *target)) {
        // Without a free name there is no target to print, so the message shows the unnumbered
        // name instead.
        Log::Error("Could not read " + fileName + " (" + reason + ") and could not move it aside to " +
                   target.value_or(UnreadableName(fileName, Device::Now())));
        return std::nullopt;
    }
    Log::Error("Could not read " + fileName + " (" + reason + "); moved it aside to " + *target +
               " and continued with defaults");
    return target;
}

std::optional<std::string> CopyAside(const std::string& fileName, const std::string& text,
                                     const std::string& reason, const std::string& then) {
    auto target = FreeName(fileName);
    // This text stands when no name was free, since WriteText is then not called.
    std::string why = "no free name for it";
    if (!target || !DataFolder::WriteText(*target, text, &why)) {
        Log::Error("Could not read all of " + fileName + " (" + reason +
                   ") and could not keep a copy of it: " + why);
        return std::nullopt;
    }
    Log::Error("Could not read all of " + fileName + " (" + reason + "); kept the original as " + *target +
               " and " + then);
    return target;
}

}  // namespace vk::SaveQuarantine
