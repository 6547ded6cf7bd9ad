#pragma once
// Session-wide tuning values, the outside addresses (read from the "Config/Globals" asset) and the
// level the next game-room scene plays.
#include <string>

#include "core/SinglePlayerGameData.h"
#include "core/Singleton.h"

namespace vk {

// The outside addresses; configuration, not code.
struct GlobalsConfig {
    std::string privacyPolicyLink;
    std::string ourGamesLink_Android;
    std::string ourGamesLink_IOS;
    std::string fbFanpageLink;
    std::string fbFanpageApplication;
    std::string rateAppLink_iOS;
    std::string rateAppLink_Android;
    // What the desktop build opens in their place (the store's web pages); "" for nothing.
    std::string rateAppLink_Desktop;
    std::string ourGamesLink_Desktop;
    void Reflect(Reflector& r);
};

class Globals : public Singleton<Globals> {
    VK_COMPONENT(Globals)
public:
    static constexpr int normalLevelMaxBulletCollisions = 20;
    static constexpr int bonusLevelMaxBulletCollisions = 30;
    static constexpr const char* kConfigPath = "Config/Globals";

    int applicationId = 82;
    std::string privacyPolicyLink;
    std::string ourGamesLink_Android;
    std::string ourGamesLink_IOS;
    std::string ourGamesLink;
    std::string fbFanpageLink;
    std::string fbFanpageApplication;
    std::string rateAppLink_iOS;
    std::string rateAppLink_Android;
    std::string rateAppLink_Desktop;
    std::string ourGamesLink_Desktop;
    std::string rateAppLink;
    bool iapEnabled = false;
    bool ios = false;
    bool googlePlayLoggedIn = false;
    bool isInMainMenuClickedRewarded = false;
    int watchedAdPrize = 200;
    int rateAppPanelFirstAppearAfterLevel = 9;
    int rateAppPanelShowFrequency = 20;
    int showAdsFrequency = 3;
    int restartAdsFrequency = 3;
    int showAdsFirstAppearAfterLevel = 5;
    int showDiscountAdsAfter = 3;
    int showDiscountAdsRatio = 5;
    int wheelApearAfter = 10;
    int wheelApearRatio = 15;
    int gemsForInterstitialAd = 1;
    int gemsForRewardAd = 1;
    bool isUserPrefenecesNetworkSync = false;
    bool serverLoggedIn = false;
    SinglePlayerGameData gameData;
    bool isInterstitialAdShowing = false;

    void Awake() override;
    void Reflect(Reflector& r) override;

    void InitializeGlobalsVariables();
    void InitializeDisplaySettings();
    void SetPlatformDependecies();
    void SetAndroidDependecies();
    void SetIOSDependecies();
    void SetDefaultPlatformDependecies();
    void SetApplicationID();
    // What consent means for the adverts; defined with them (ads/GlobalsConsent.cpp), since the
    // adverts build on these globals and not the other way round.
    void OnRodoAccepted();
    void OnRodoConsentWithhold();

private:
    void LoadAddresses();
};

}  // namespace vk
