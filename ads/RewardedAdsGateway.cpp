// Lets screens below this folder ask for rewarded adverts (core/RewardedAds.h): each request puts
// its own handler in the shared reward slot and takes it out again when it pays.
#include <memory>

#include "ads/AdsController.h"
#include "core/RewardedAds.h"

namespace vk {

namespace {

int ShowRewarded(const std::string& context, std::function<void()> onWatched) {
    if (AdsController::IsQuitting()) return 0;
    AdsController* ads = AdsController::instance();
    if (!ads) return 0;
    auto handle = std::make_shared<int>(0);
    *handle = AdsController::OnRewardedAdWatched.Add([handle, paid = std::move(onWatched)] {
        AdsController::OnRewardedAdWatched.Remove(*handle);
        if (paid) paid();
    });
    ads->ShowRewardedAd(context);
    return *handle;
}

[[maybe_unused]] const bool registered = RewardedAds::Register({
    [] { return AdsController::RewardedAdLoaded(); },
    ShowRewarded,
    [](int handle) { AdsController::OnRewardedAdWatched.Remove(handle); },
});

}  // namespace

}  // namespace vk
