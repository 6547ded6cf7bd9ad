#pragma once
// The main menu's coins-for-an-advert buttons: usable only while a rewarded advert is ready
// (checked every refreshTime seconds), and a watched advert pays Globals::watchedAdPrize coins.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Button;

class MainMenuRewardedAdController : public Component {
    VK_COMPONENT(MainMenuRewardedAdController)
public:
    static constexpr const char* kContext = "get_gold_menu";

    float refreshTime = 1.0f;  // seconds between checks
    std::vector<Ref<Button>> watchAdButtons;
    float refreshTimer = 0.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

    void RequestRewardedAd();
    void RewardedAdWatched();

private:
    void RefreshButtons();
    void ForgetReward();

    int rewardHandler_ = 0;
};

}  // namespace vk
