/*
 * Plays the part of an ad network with timers, random draws and templates. Initialize starts one
 * load per kind; interstitials and rewarded adverts go from loading to loaded to showing, then
 * load again once closed, while the banner is loaded once and then switched on and off. showing_
 * allows one full-screen advert at a time. Outcomes leave through the inherited channels, which
 * AdsController relays. Load routines run on the host component and can outlast this object, so
 * they check a shared flag before touching it.
 */
#include "ads/LocalAdNetwork.h"

#include "ads/AdsController.h"
#include "ads/LocalAdvertView.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/data/Templates.h"

namespace vk {

namespace {
// The log's name and the warnings' name of each kind, in the enum's order.
constexpr const char* kKindNames[][2] = {
    {"interstitial", "Interstitial"}, {"rewarded", "Rewarded"}, {"banner", "Banner"}};
// The enum's value is the row index, so a new kind needs its row at the same position.
const char* KindName(LocalAdNetwork::Kind kind) {
    return kKindNames[static_cast<int>(kind)][0];
}
const char* KindTitle(LocalAdNetwork::Kind kind) {
    return kKindNames[static_cast<int>(kind)][1];
}
void PauseAudio(bool pause) {
    if (AdsController::IsQuitting()) return;
    if (AdsController* ads = AdsController::instance()) pause ? ads->PauseAudio() : ads->ResumeAudio();
}
}  // namespace

LocalAdNetwork::LocalAdNetwork(Component& host, LocalAdSettings settings)
    : host_(Ref<Component>::From(&host)), settings_(std::move(settings)) {}

// Waiting load routines hold their own share of the flag; once it is false they end without using
// this object. An open view holds callbacks that capture this, so it is detached as well.
LocalAdNetwork::~LocalAdNetwork() {
    *alive_ = false;
    if (LocalAdvertView* view = showing_.get()) view->Detach();
}

void LocalAdNetwork::LogEvent(Kind kind, const char* event, const std::string& placement) {
    Log::Info(std::string("ad-event kind=") + KindName(kind) + " event=" + event +
              " placement=" + (placement.empty() ? "-" : placement));
}

void LocalAdNetwork::DisplayFailed(Kind kind, const std::string& placement) {
    LogEvent(kind, "failed", placement);
    Log::Warning(std::string(KindTitle(kind)) +
                 " Ad failed to display, error code: " + std::to_string(kDisplayError));
}

std::string LocalAdNetwork::Placement(Kind kind) const {
    switch (kind) {
        case Kind::Interstitial:
            return "level_finish";
        case Kind::Banner:
            return "game_room";
        case Kind::Rewarded:
            break;
    }
    // Which screen asked is known only once a rewarded advert is shown.
    if (AdsController::IsQuitting()) return "";
    AdsController* ads = AdsController::instance();
    return ads ? ads->lastRewardedAdContext : "";
}

// Returns a reference so that callers can assign the new state through it.
LocalAdNetwork::State& LocalAdNetwork::StateOf(Kind kind) {
    switch (kind) {
        case Kind::Interstitial:
            return interstitial_;
        case Kind::Rewarded:
            return rewarded_;
        case Kind::Banner:
            break;
    }
    return banner_;
}

void LocalAdNetwork::Initialize() {
    // A repeated call must not start a second set of loads beside the running ones.
    if (initialized_) return;
    initialized_ = true;
    Log::Info("[ADS] Local ad network started (fill rate " + std::to_string(settings_.fillRate) + ")");
    Load(Kind::Banner);
    Load(Kind::Interstitial);
    Load(Kind::Rewarded);
}

// Stores and logs the choice; loading is started by Initialize, not from here.
void LocalAdNetwork::Reconfigure(bool status) {
    consent_ = status;
    Log::Info(std::string("[ADS] Consent for personalised adverts: ") + (status ? "given" : "withheld"));
}

void LocalAdNetwork::Load(Kind kind) {
    Component* host = host_.get();
    // Without a living host nothing could run the wait, so the state stays as it was and the chain
    // of loads ends.
    if (!host || host->isDestroyed()) return;
    StateOf(kind) = State::Loading;
    LogEvent(kind, "requested", kind == Kind::Rewarded ? "" : Placement(kind));
    const float seconds = kind == Kind::Interstitial ? settings_.interstitialLoadSeconds
                          : kind == Kind::Rewarded   ? settings_.rewardedLoadSeconds
                                                     : settings_.bannerLoadSeconds;
    host->StartRoutine(LoadAfterLatency(this, alive_, kind, seconds));
}

// The parameters are by value and so live in the coroutine's own frame. The shared flag therefore
// stays readable after the network is gone, and self is used only while it is true.
Routine LocalAdNetwork::LoadAfterLatency(LocalAdNetwork* self, std::shared_ptr<bool> alive, Kind kind,
                                         float seconds) {
    co_await Wait::RealSeconds(seconds);
    if (*alive) self->FinishLoad(kind);
}

void LocalAdNetwork::FinishLoad(Kind kind) {
    // With loadFailureRate 0.1, fillRate 0.8 and even draws, 10% of loads end in a network error,
    // 0.9 * 0.2 = 18% in no fill and 72% succeed. Rates of 0 and 1 skip their draws and so cannot
    // fail.
    Random& random = Runtime::Current().random();
    int error = 0;
    if (settings_.loadFailureRate > 0.0f && random.Value() < settings_.loadFailureRate)
        error = kNetworkError;
    else if (settings_.fillRate < 1.0f && random.Value() >= settings_.fillRate)
        error = kNoFill;
    const std::string placement = kind == Kind::Rewarded ? "" : Placement(kind);
    if (error != 0) {
        LogEvent(kind, "failed", placement);
        Log::Warning(std::string(KindTitle(kind)) +
                     " Ad failed to load, error code: " + std::to_string(error));
        // Load starts a fresh routine with the full latency, so retries go on for as long as loads
        // fail.
        Load(kind);  // at once, as the network's own retry does
        return;
    }
    StateOf(kind) = State::Loaded;
    LogEvent(kind, "loaded", placement);
    if (kind == Kind::Banner) {
        CreateBanner();
        // Serves a ShowBannerAd call that came before the banner was loaded.
        if (bannerWanted_) ShowBannerAd();
    }
}

void LocalAdNetwork::ShowInterstitialAd() {
    Show(Kind::Interstitial);
}

void LocalAdNetwork::ShowRewardedAd() {
    Show(Kind::Rewarded);
    if (showing_) OnRewardedAdStarted.Rise();
}

void LocalAdNetwork::Show(Kind kind) {
    const std::string placement = Placement(kind);
    // A refusal leaves the states alone: a loaded advert stays loaded, and the one on screen is
    // not disturbed.
    if (StateOf(kind) != State::Loaded || showing_) {
        // Asked without checking readiness, or over another advert: nothing to show.
        DisplayFailed(kind, placement);
        return;
    }
    Random& random = Runtime::Current().random();
    GameObject* obj = nullptr;
    // A failed draw leaves obj null and so takes the same path as a template that cannot be made
    // or has no view.
    if (settings_.displayFailureRate <= 0.0f || random.Value() >= settings_.displayFailureRate)
        obj = Templates::Instantiate(kAdvertTemplate);
    LocalAdvertView* view = obj ? obj->GetComponentInChildren<LocalAdvertView>(true) : nullptr;
    if (!view) {
        if (obj) Runtime::Current().Destroy(obj);
        // The failed show uses up the loaded advert, so a new one is requested.
        StateOf(kind) = State::Idle;
        DisplayFailed(kind, placement);
        Load(kind);
        return;
    }
    obj->MarkPersistent();  // an advert stays up over a scene change behind it
    // State, view and placement are set before Begin because the callbacks handed to it rely on
    // them.
    StateOf(kind) = State::Showing;
    showing_ = Ref<LocalAdvertView>::From(view);
    // Kept as a copy, since a later rewarded request overwrites the facade's context while this
    // advert is still up.
    showingPlacement_ = placement;
    const auto& cards = LocalAdvertView::Cards();
    // The rotation starts at a random card, so short sessions see them all.
    if (nextCard_ == kNoCardYet)
        nextCard_ = static_cast<size_t>(random.Range(0, static_cast<int>(cards.size())));
    // With three cards and a start at 2 the order is 2, 0, 1, 2. The remainder needs at least one
    // card.
    const auto& card = cards[nextCard_++ % cards.size()];
    const bool rewarded = kind == Kind::Rewarded;
    LogEvent(kind, "shown", placement);
    // Nothing here turns the sound back on; AdsController does that when the closed signal reaches
    // it.
    PauseAudio(true);
    // An interstitial gets no watched callback, so only a rewarded advert can pay.
    view->Begin(rewarded ? LocalAdvertView::Kind::Rewarded : LocalAdvertView::Kind::Interstitial,
                rewarded ? settings_.rewardedWatchSeconds : settings_.interstitialCloseAfterSeconds,
                LocalAdSettings::AutoClose(), card,
                rewarded ? std::function<void()>([this] { OnWatched(); }) : nullptr,
                [this, kind](bool watched) { OnClosed(kind, watched); });
}

void LocalAdNetwork::OnWatched() {
    LogEvent(Kind::Rewarded, "rewarded", showingPlacement_);
    OnRewarededAdWatched.Rise();
}

void LocalAdNetwork::OnClosed(Kind kind, bool /*watched*/) {
    // The view and state are cleared before the closed signal, so a handler can already show a
    // loaded advert of the other kind. The next load of this kind starts after the handlers have
    // run.
    showing_ = {};
    LogEvent(kind, "closed", showingPlacement_);
    showingPlacement_.clear();
    StateOf(kind) = State::Idle;
    if (kind == Kind::Interstitial) {
        OnInterstitialAdClosed.Rise();
    } else {
        OnRewardedAdClosed.Rise();
    }
    Load(kind);
}

void LocalAdNetwork::CreateBanner() {
    // One banner object serves the whole run, kept inactive across scenes until it is wanted.
    if (bannerObject_) return;
    GameObject* obj = Templates::Instantiate(kBannerTemplate);
    if (!obj) return;
    obj->MarkPersistent();
    obj->SetActive(false);
    bannerObject_ = Ref<GameObject>::From(obj);
}

void LocalAdNetwork::ShowBannerAd() {
    // Set before the early return, so that FinishLoad knows to show a banner that is still
    // loading.
    bannerWanted_ = true;
    GameObject* banner = bannerObject_.get();
    if (!banner || banner->activeSelf()) return;  // shown as soon as it has loaded
    banner->SetActive(true);
    LogEvent(Kind::Banner, "shown", Placement(Kind::Banner));
}

void LocalAdNetwork::DissmisBannerAd() {
    // Cleared even when no banner is up; otherwise one dismissed while loading would appear once
    // loaded.
    bannerWanted_ = false;
    GameObject* banner = bannerObject_.get();
    if (!banner || !banner->activeSelf()) return;
    banner->SetActive(false);
    LogEvent(Kind::Banner, "closed", Placement(Kind::Banner));
}

bool LocalAdNetwork::BannerVisible() const {
    GameObject* banner = bannerObject_.get();
    return banner && banner->activeSelf();
}

LocalAdvertView* LocalAdNetwork::Showing() const {
    return showing_.get();
}

}  // namespace vk
