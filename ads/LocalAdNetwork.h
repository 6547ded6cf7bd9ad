#pragma once
// An ad network of our own for the desktop build: it loads adverts after a latency, fills or fails
// as its settings say, shows a full-screen interstitial or rewarded advert (a card promoting the
// game) and a banner at the bottom of the screen. It keeps one interstitial and one rewarded
// advert loading or loaded at all times, as a real network does. Every step is one log line:
//   ad-event kind=interstitial|rewarded|banner event=requested|loaded|failed|shown|rewarded|closed
//   placement=<p>
// Loads and adverts run in real time on the host's routines (the ads controller's object).
#include <memory>
#include <string>

#include "ads/IAdsController.h"
#include "ads/LocalAdSettings.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class Component;
class GameObject;
class LocalAdvertView;

class LocalAdNetwork final : public IAdsController {
public:
    enum class Kind { Interstitial, Rewarded, Banner };
    static constexpr const char* kAdvertTemplate = "Prefabs/UI/LocalAdvert";
    static constexpr const char* kBannerTemplate = "Prefabs/UI/LocalBanner";
    // Error codes in the failure warnings.
    static constexpr int kNoFill = 204;
    static constexpr int kNetworkError = -1009;
    static constexpr int kDisplayError = -23;

    LocalAdNetwork(Component& host, LocalAdSettings settings);
    ~LocalAdNetwork() override;

    bool InterstitialAdLoaded() const override { return initialized_ && interstitial_ == State::Loaded; }
    bool RewardedAdLoaded() const override { return initialized_ && rewarded_ == State::Loaded; }
    void Initialize() override;
    void Reconfigure(bool status) override;
    void ShowInterstitialAd() override;
    void ShowRewardedAd() override;
    void ShowBannerAd() override;
    void DissmisBannerAd() override;
    const char* ClassName() const override { return "LocalAdNetwork"; }

    const LocalAdSettings& settings() const { return settings_; }
    bool BannerVisible() const;
    bool consent() const { return consent_; }
    // The advert on screen, if any.
    LocalAdvertView* Showing() const;

    static void LogEvent(Kind kind, const char* event, const std::string& placement);

private:
    enum class State { Idle, Loading, Loaded, Showing };
    State& StateOf(Kind kind);
    // The failed event and the network's warning, when a loaded advert cannot be shown.
    static void DisplayFailed(Kind kind, const std::string& placement);
    void Load(Kind kind);
    static Routine LoadAfterLatency(LocalAdNetwork* self, std::shared_ptr<bool> alive, Kind kind,
                                    float seconds);
    void FinishLoad(Kind kind);
    void Show(Kind kind);
    void OnWatched();
    void OnClosed(Kind kind, bool watched);
    void CreateBanner();
    std::string Placement(Kind kind) const;

    Ref<Component> host_;
    LocalAdSettings settings_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool initialized_ = false;
    bool consent_ = false;
    State interstitial_ = State::Idle;
    State rewarded_ = State::Idle;
    State banner_ = State::Idle;
    bool bannerWanted_ = false;
    Ref<GameObject> bannerObject_;
    Ref<LocalAdvertView> showing_;
    std::string showingPlacement_;
    static constexpr size_t kNoCardYet = static_cast<size_t>(-1);
    size_t nextCard_ = kNoCardYet;
};

}  // namespace vk
