#include "ads/AdsController.h"

#include "platform/core/Log.h"

namespace vk {

void AdsController::Awake() {
    gameObject().MarkPersistent();
    provider_ = std::make_unique<NullAdsController>();
}

void AdsController::InitializeAdsNow() {
    Log::Info("[ADS] Initialize");
    if (provider_) provider_->Initialize();
}

void AdsController::ReconfigureNow(bool state) {
    if (provider_) provider_->Reconfigure(state);
}

void AdsController::ShowRewardedAd(const std::string& requestContext) {
    lastRewardedAdContext = requestContext;
    if (!RewardedAdLoadedNow()) return;
    provider_->ShowRewardedAd();
}

void AdsController::ShowInterstitialAd() {
    if (!InterstitialAdLoadedNow()) return;
    OnInterstitialAdOpen.Invoke();
    provider_->ShowInterstitialAd();
}

bool AdsController::RewardedAdLoaded() {
    AdsController* ads = instance();
    return ads && ads->RewardedAdLoadedNow();
}

bool AdsController::InterstitialAdLoaded() {
    AdsController* ads = instance();
    return ads && ads->InterstitialAdLoadedNow();
}

void AdsController::InitializeAds() {
    if (AdsController* ads = instance()) ads->InitializeAdsNow();
}

void AdsController::Reconfigure(bool state) {
    if (AdsController* ads = instance()) ads->ReconfigureNow(state);
}

}  // namespace vk
