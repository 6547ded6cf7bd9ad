/*
 * Passes advert requests to a single provider object and turns that provider's signals into static
 * events and analytics records. Awake chooses the provider and connects its channels to the
 * private relays, so outcomes travel from provider to relay to the screens listening. The show
 * methods write their analytics records before handing over, and the context stored by
 * ShowRewardedAd is used again when the video has been watched. Audio resumes through handlers on
 * the closing events, which OnSingletonDestroy must remove before it drops the provider.
 */
#include "ads/AdsController.h"

#include "ads/LocalAdNetwork.h"
#include "analytics/YandexAnalyticsController.h"
#include "audio/AudioController.h"
#include "core/Globals.h"
#include "menus/CanvasPanelAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"

namespace vk {

VK_REGISTER_COMPONENT(AdsController);

namespace {
// The function-local static is built on first use, so a factory can be set before any controller
// exists. Until then the empty function tests false in Awake.
AdsController::ProviderFactory& Factory() {
    static AdsController::ProviderFactory factory;
    return factory;
}
constexpr const char* kInterstitial = "interstitial";
constexpr const char* kRewarded = "rewarded";
constexpr const char* kBanner = "banner";
constexpr const char* kLevelFinish = "level_finish";
constexpr const char* kGameRoom = "game_room";
}  // namespace

// Affects controllers that awake later; one already awake keeps its provider, because Awake reads
// the factory once.
void AdsController::SetProviderFactory(ProviderFactory factory) {
    Factory() = std::move(factory);
}

void AdsController::Reflect(Reflector& r) {
    r.Field("PreInterstitialAdPrefab", PreInterstitialAdPrefab);
}

void AdsController::Awake() {
    gameObject().MarkPersistent();
    // A factory that is set wins, and the local settings are then not even loaded.
    if (Factory()) {
        adsController = Factory()(*this);
    } else if (LocalAdSettings settings = LocalAdSettings::Load(); settings.provider == "local") {
        adsController = std::make_unique<LocalAdNetwork>(*this, std::move(settings));
    }
    // Catches a factory that returned null as well as settings naming something other than
    // "local", so the registrations below have an object to work on.
    if (!adsController) adsController = std::make_unique<NullAdsController>();
    adsController->OnRewardedAdClosed.Register(this, &AdsController::RewardedAdClosed);
    adsController->OnRewardedAdStarted.Register(this, &AdsController::RewardedAdStarted);
    adsController->OnRewarededAdWatched.Register(this, &AdsController::RewardedAdWatched);
    adsController->OnInterstitialAdClosed.Register(this, &AdsController::InterstitialAdClosed);
    Log::Info(std::string("Quorvane: Initializing Ads Controller Of Type: ") + adsController->ClassName());
    // The ids are kept so that OnSingletonDestroy can take these lambdas, which capture this, off
    // the static events.
    resumeOnRewardedClosed_ = OnRewardedAdClosed.Add([this] { ResumeAudio(); });
    resumeOnInterstitialClosed_ = OnInterstitialAdClosed.Add([this] { ResumeAudio(); });
}

void AdsController::OnSingletonDestroy() {
    // The static events outlive this object; nothing may call into it once it is gone.
    OnRewardedAdClosed.Remove(resumeOnRewardedClosed_);
    OnInterstitialAdClosed.Remove(resumeOnInterstitialClosed_);
    // From here on the null tests turn late calls into nothing, and RewardedAdLoadedNow answers
    // false.
    adsController.reset();
}

void AdsController::InitializeAdsNow() {
    if (adsController) adsController->Initialize();
}

void AdsController::ReconfigureNow(bool state) {
    if (adsController) adsController->Reconfigure(state);
}

// With a panel, the placement opens after AD_DELAY (1.5 s) and the panel is due to go at 1.5 +
// 0.15 = 1.65 s, so it covers the moment of opening. The routine starts before the panel is made,
// so the advert does not depend on it.
void AdsController::ShowInterstitialAd() {
    if (PreInterstitialAdPrefab.empty()) {
        ShowInterstitialPlacement();
        return;
    }
    StartRoutine(InterstitialAfterPanel());
    GameObject* panel = Templates::Instantiate(PreInterstitialAdPrefab);
    if (!panel) return;  // logged by the loader; the interstitial still comes
    Runtime::Current().Destroy(panel, AD_DELAY + PRE_INTERSTITIAL_EXTRA);
    if (auto* animation = panel->GetComponent<CanvasPanelAnimation>()) animation->FadeIn();
}

Routine AdsController::InterstitialAfterPanel() {
    co_await Wait::Seconds(AD_DELAY);
    ShowInterstitialPlacement();
}

// The open event comes first, so listeners such as DestroyOnAd act before the provider puts its
// advert up. Readiness is not tested here; GameEndPermissions::ShowAd asks beforehand.
void AdsController::ShowInterstitialPlacement() {
    OnInterstitialAdOpen.Invoke();
    YandexAnalyticsController::AdsStarted(kInterstitial, kLevelFinish, "start");
    if (adsController) adsController->ShowInterstitialAd();
}

void AdsController::ShowRewardedAd(const std::string& requestContext) {
    // Stored before the readiness test because LocalAdNetwork::Placement reads it during the show,
    // and RewardedAdWatched reports it later.
    lastRewardedAdContext = requestContext;
    if (!RewardedAdLoadedNow()) {
        YandexAnalyticsController::AdsAvailable(kRewarded, requestContext, "not_avaible");
        return;
    }
    YandexAnalyticsController::AdsAvailable(kRewarded, requestContext, "success");
    YandexAnalyticsController::AdsStarted(kRewarded, requestContext, "start");
    // Needs no null test: RewardedAdLoadedNow is true only when there is a provider.
    adsController->ShowRewardedAd();
}

void AdsController::ShowBannerAd() {
    if (Globals* globals = Globals::instance(); globals && globals->isInterstitialAdShowing) return;
    // Providers have no channel that reports on banners, so all three records are written at the
    // request.
    YandexAnalyticsController::AdsAvailable(kBanner, kGameRoom, "success");
    YandexAnalyticsController::AdsStarted(kBanner, kGameRoom, "start");
    YandexAnalyticsController::AdsWatched(kBanner, kGameRoom, "watched");
    if (adsController) adsController->ShowBannerAd();
}

void AdsController::DissmisBannerAd() {
    if (adsController) adsController->DissmisBannerAd();
}

void AdsController::PauseAudio() {
    // The quit flag is tested before instance() is called, here and in ResumeAudio, so shut-down
    // does not reach for the audio controller.
    if (AudioController::IsQuitting()) return;
    if (AudioController* audio = AudioController::instance()) audio->SetSoundsAudibility(false);
}

void AdsController::ResumeAudio() {
    if (AudioController::IsQuitting()) return;
    if (AudioController* audio = AudioController::instance()) audio->SetSoundsAudibility(true);
}

void AdsController::RewardedAdWatched() {
    // The paying handlers run before the analytics record is written.
    OnRewardedAdWatched.Invoke();
    YandexAnalyticsController::AdsWatched(kRewarded, lastRewardedAdContext, "watched");
}

void AdsController::RewardedAdClosed() {
    OnRewardedAdClosed.Invoke();
}

void AdsController::RewardedAdStarted() {
    OnRewardedAdStarted.Invoke();
}

void AdsController::InterstitialAdClosed() {
    OnInterstitialAdClosed.Invoke();
    // A provider has no separate "watched" signal for interstitials, so closing one counts as
    // having watched it.
    YandexAnalyticsController::AdsWatched(kInterstitial, kLevelFinish, "watched");
}

bool AdsController::RewardedAdLoaded() {
    // As in the other static shorthands, the quit flag comes before instance(), and a null
    // instance is tolerated.
    if (IsQuitting()) return false;
    AdsController* ads = instance();
    return ads && ads->RewardedAdLoadedNow();
}

bool AdsController::InterstitialAdLoaded() {
    if (IsQuitting()) return false;
    AdsController* ads = instance();
    return ads && ads->InterstitialAdLoadedNow();
}

void AdsController::InitializeAds() {
    if (IsQuitting()) return;
    if (AdsController* ads = instance()) ads->InitializeAdsNow();
}

void AdsController::Reconfigure(bool state) {
    if (IsQuitting()) return;
    if (AdsController* ads = instance()) ads->ReconfigureNow(state);
}

}  // namespace vk
