/*
 * Builds the local ad network's settings in two layers: the JSON asset over the struct's defaults,
 * then the run's mode over that. The parsed asset goes through AssetCache, while the mode sits in
 * a process-wide slot and is applied to a fresh copy in each Load. A mode set after the first Load
 * therefore reaches later calls, but not copies already handed out.
 */
#include "ads/LocalAdSettings.h"

#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "platform/data/JsonRecord.h"

namespace vk {

namespace {
// A function-local static is built on first use, so the slot is ready however early in the program
// it is asked for.
std::optional<std::string>& RunModeSlot() {
    static std::optional<std::string> mode;
    return mode;
}
bool& AutoCloseSlot() {
    static bool autoClose = false;
    return autoClose;
}
}  // namespace

void LocalAdSettings::Reflect(Reflector& r) {
    r.Field("provider", provider);
    r.Field("interstitialLoadSeconds", interstitialLoadSeconds);
    r.Field("rewardedLoadSeconds", rewardedLoadSeconds);
    r.Field("bannerLoadSeconds", bannerLoadSeconds);
    r.Field("slowLoadSeconds", slowLoadSeconds);
    r.Field("fillRate", fillRate);
    r.Field("loadFailureRate", loadFailureRate);
    r.Field("displayFailureRate", displayFailureRate);
    r.Field("interstitialCloseAfterSeconds", interstitialCloseAfterSeconds);
    r.Field("rewardedWatchSeconds", rewardedWatchSeconds);
}

namespace {
// The file as read, before a run mode from the command line is applied.
LocalAdSettings ReadFile() {
    LocalAdSettings s;
    auto text = Resources::LoadText(LocalAdSettings::kAssetPath);
    std::string error;
    if (!text) {
        Log::Warning(std::string("[ADS] ") + LocalAdSettings::kAssetPath +
                     " is missing; the local ad network uses its defaults");
    } else if (!FromJson(*text, s, &error, LocalAdSettings::kAssetPath)) {
        Log::Warning("[ADS] " + error + "; the local ad network uses its defaults");
        // Drops whatever the failed parse may have filled in, so defaults are not mixed with half
        // a file.
        s = LocalAdSettings{};
    } else if (!error.empty()) {
        // The parse succeeded but left a message: the values read are kept.
        Log::Warning("[ADS] " + error);
    }
    return s;
}
}  // namespace

LocalAdSettings LocalAdSettings::Load() {
    // Read once per process: every runtime (the level solver makes one per playthrough) asks again.
    auto file = AssetCache::Get<LocalAdSettings>(
        "local-ad-settings", kAssetPath, [] { return std::make_shared<const LocalAdSettings>(ReadFile()); });
    // Copied because the cached object is shared and const; the mode must not leak into it.
    LocalAdSettings s = *file;
    if (RunMode()) s.ApplyMode(*RunMode());
    return s;
}

bool LocalAdSettings::IsMode(const std::string& mode) {
    return mode == "fill" || mode == "no-fill" || mode == "slow" || mode == "fail";
}

// An unknown name returns before any field changes. With the defaults, "slow" gives fillRate 1,
// both failure rates 0 and 20 seconds for all three loads; "no-fill" differs in fillRate 0 and
// "fail" in loadFailureRate 1, both with the load times as read.
bool LocalAdSettings::ApplyMode(const std::string& mode) {
    if (!IsMode(mode)) return false;
    provider = "local";
    fillRate = mode == "no-fill" ? 0.0f : 1.0f;
    loadFailureRate = mode == "fail" ? 1.0f : 0.0f;
    displayFailureRate = 0.0f;
    if (mode == "slow") interstitialLoadSeconds = rewardedLoadSeconds = bannerLoadSeconds = slowLoadSeconds;
    return true;
}

void LocalAdSettings::SetRunMode(std::optional<std::string> mode) {
    RunModeSlot() = std::move(mode);
}
const std::optional<std::string>& LocalAdSettings::RunMode() {
    return RunModeSlot();
}
void LocalAdSettings::SetAutoClose(bool autoClose) {
    AutoCloseSlot() = autoClose;
}
bool LocalAdSettings::AutoClose() {
    return AutoCloseSlot();
}

}  // namespace vk
