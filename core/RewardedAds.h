#pragma once
// Rewarded adverts for screens below the advertising folder (the level picker's world unlock).
// The advertising folder registers the service once, at start-up; until then nothing is ready and
// a request pays nothing.
//
//   request_ = RewardedAds::Show("unlock_world", [this] { UnlockWorld(); });
//   ... when the screen goes away first: RewardedAds::Cancel(request_);
#include <functional>
#include <string>

namespace vk {

class RewardedAds {
public:
    struct Service {
        std::function<bool()> loaded;
        // Shows an advert for that context; `onWatched` runs once if it pays. Returns a handle
        // for Cancel (0 when nothing was asked).
        std::function<int(const std::string& context, std::function<void()> onWatched)> show;
        std::function<void(int handle)> cancel;
    };

    // Replaces an earlier service. Returns true so it can initialise a static.
    static bool Register(Service service);
    static bool Loaded();
    // 0 (and no advert) without a service.
    static int Show(const std::string& context, std::function<void()> onWatched);
    // Forgets the reward of an earlier Show; unknown handles are ignored.
    static void Cancel(int handle);
};

}  // namespace vk
