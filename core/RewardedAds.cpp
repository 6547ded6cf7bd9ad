#include "core/RewardedAds.h"

namespace vk {

namespace {
// Function-local, so a registration from a static initialiser in any file finds it built.
RewardedAds::Service& Current() {
    static RewardedAds::Service service;
    return service;
}
}  // namespace

bool RewardedAds::Register(Service service) {
    Current() = std::move(service);
    return true;
}

bool RewardedAds::Loaded() {
    return Current().loaded && Current().loaded();
}

int RewardedAds::Show(const std::string& context, std::function<void()> onWatched) {
    return Current().show ? Current().show(context, std::move(onWatched)) : 0;
}

void RewardedAds::Cancel(int handle) {
    if (handle && Current().cancel) Current().cancel(handle);
}

}  // namespace vk
