#include "core/Globals.h"

#include "platform/core/Application.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Device.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SystemLanguage.h"
#include "platform/data/JsonRecord.h"

namespace vk {

void GlobalsConfig::Reflect(Reflector& r) {
    r.Field("privacyPolicyLink", privacyPolicyLink);
    r.Field("ourGamesLink_Android", ourGamesLink_Android);
    r.Field("ourGamesLink_IOS", ourGamesLink_IOS);
    r.Field("fbFanpageLink", fbFanpageLink);
    r.Field("fbFanpageApplication", fbFanpageApplication);
    r.Field("rateAppLink_iOS", rateAppLink_iOS);
    r.Field("rateAppLink_Android", rateAppLink_Android);
    r.Field("rateAppLink_Desktop", rateAppLink_Desktop);
    r.Field("ourGamesLink_Desktop", ourGamesLink_Desktop);
}

void Globals::Awake() {
    LoadAddresses();
    InitializeGlobalsVariables();
    SetApplicationID();
}

void Globals::LoadAddresses() {
    // Read once per process (the level solver starts a fresh runtime per playthrough); what the
    // reading logged is logged again.
    const auto read = AssetCache::Get<GlobalsConfig>("globals-config", kConfigPath, [] {
        auto config = std::make_shared<GlobalsConfig>();
        auto text = Resources::LoadText(kConfigPath);
        std::string error;
        if (!text || !FromJson(*text, *config, &error, kConfigPath)) {
            Log::Error(std::string("The outside addresses could not be read from ") + kConfigPath +
                       (error.empty() ? "" : ": " + error));
        } else if (!error.empty()) {
            Log::Warning(error);
        }
        return std::shared_ptr<const GlobalsConfig>(config);
    });
    const GlobalsConfig& config = *read;
    privacyPolicyLink = config.privacyPolicyLink;
    ourGamesLink_Android = config.ourGamesLink_Android;
    ourGamesLink_IOS = config.ourGamesLink_IOS;
    fbFanpageLink = config.fbFanpageLink;
    fbFanpageApplication = config.fbFanpageApplication;
    rateAppLink_iOS = config.rateAppLink_iOS;
    rateAppLink_Android = config.rateAppLink_Android;
    rateAppLink_Desktop = config.rateAppLink_Desktop;
    ourGamesLink_Desktop = config.ourGamesLink_Desktop;
}

void Globals::InitializeGlobalsVariables() {
    InitializeDisplaySettings();
    Random& random = Runtime::Current().random();
    if (!random.fixed()) random.Seed(static_cast<uint32_t>(Device::MillisecondsSinceEpoch()));
    SetPlatformDependecies();
}

void Globals::InitializeDisplaySettings() {
    Application::SetVSyncCount(0);
    Application::SetMultiTouchEnabled(false);
    Application::SetTargetFrameRate(60);
    Application::SetSleepTimeout(-1);
}

void Globals::SetPlatformDependecies() {
    const std::string platform = Device::Platform();
    if (platform == "IPhonePlayer")
        SetIOSDependecies();
    else if (platform == "Android")
        SetAndroidDependecies();
    else
        SetDefaultPlatformDependecies();
}

void Globals::SetAndroidDependecies() {
    iapEnabled = true;
    rateAppLink = rateAppLink_Android;
    ourGamesLink = ourGamesLink_Android;
}

void Globals::SetIOSDependecies() {
    iapEnabled = true;
    ios = true;
    rateAppLink = rateAppLink_iOS;
    ourGamesLink = ourGamesLink_IOS;
}

void Globals::SetDefaultPlatformDependecies() {
    iapEnabled = false;
    rateAppLink = rateAppLink_Desktop;
    ourGamesLink = ourGamesLink_Desktop;
}

void Globals::SetApplicationID() {
    applicationId = DeviceSystemLanguage() == SystemLanguage::Polish ? 82 : 83;
}

void Globals::Reflect(Reflector& r) {
    r.Field("watchedAdPrize", watchedAdPrize);
    r.Field("rateAppPanelFirstAppearAfterLevel", rateAppPanelFirstAppearAfterLevel);
    r.Field("rateAppPanelShowFrequency", rateAppPanelShowFrequency);
    r.Field("showAdsFrequency", showAdsFrequency);
    r.Field("restartAdsFrequency", restartAdsFrequency);
    r.Field("showAdsFirstAppearAfterLevel", showAdsFirstAppearAfterLevel);
    r.Field("showDiscountAdsAfter", showDiscountAdsAfter);
    r.Field("showDiscountAdsRatio", showDiscountAdsRatio);
    r.Field("wheelApearAfter", wheelApearAfter);
    r.Field("wheelApearRatio", wheelApearRatio);
    r.Field("gemsForRewardAd", gemsForRewardAd);
}

}  // namespace vk
