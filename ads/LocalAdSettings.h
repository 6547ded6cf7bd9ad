#pragma once
// How the local ad network behaves: how long loads take, how often they fill or fail, and how long
// each advert runs. Read from the asset "Config/Ads"; a run can swap in one of the named modes
// ("fill", "no-fill", "slow", "fail") and ask for every advert to close by itself.
#include <optional>
#include <string>

namespace vk {

class Reflector;

struct LocalAdSettings {
    static constexpr const char* kAssetPath = "Config/Ads";

    std::string provider = "local";  // "local" or "none" (no ad network at all)
    float interstitialLoadSeconds = 2.0f;
    float rewardedLoadSeconds = 3.0f;
    float bannerLoadSeconds = 1.0f;
    float slowLoadSeconds = 20.0f;  // every load in the "slow" mode
    float fillRate = 1.0f;          // share of loads that get an advert
    float loadFailureRate = 0.0f;   // share of loads that fail outright (network error)
    float displayFailureRate = 0.0f;
    float interstitialCloseAfterSeconds = 5.0f;
    float rewardedWatchSeconds = 8.0f;

    void Reflect(Reflector& r);

    // The asset, with the run's mode applied; defaults (logged) when the asset is unreadable.
    static LocalAdSettings Load();
    // Applies a named mode; false for an unknown name.
    bool ApplyMode(const std::string& mode);
    static bool IsMode(const std::string& mode);

    // Process-wide choices of the command line.
    static void SetRunMode(std::optional<std::string> mode);
    static const std::optional<std::string>& RunMode();
    static void SetAutoClose(bool autoClose);
    static bool AutoClose();
};

}  // namespace vk
