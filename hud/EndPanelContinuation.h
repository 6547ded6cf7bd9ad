#pragma once
// How an end panel goes on after it gave the end-of-level advert policy its turn: at once when no
// advert was shown; after AdsController::AD_DELAY when only an interstitial was; when the player
// closes the no-ads offer when that came too (or once the offer is gone without a word, as it is
// when it removes itself at creation). The continuation runs at most once.
#include <functional>

#include "ads/GameEndPermissions.h"
#include "platform/core/Routine.h"

namespace vk {

class Component;

class EndPanelContinuation {
public:
    EndPanelContinuation() = default;
    EndPanelContinuation(const EndPanelContinuation&) = delete;
    EndPanelContinuation& operator=(const EndPanelContinuation&) = delete;
    ~EndPanelContinuation() { Cancel(); }

    // Routines run on `owner`, so they end with it.
    void Run(Component& owner, GameEndPermissions::AdsResult ad, std::function<void()> next);
    // Takes the handler off DiscountPanelClosed; the panel calls it when it is removed.
    void Cancel();
    bool Started() const { return started_; }

private:
    void Continue();
    Routine AfterDelay();
    Routine WhileOfferOpen();

    std::function<void()> next_;
    int discountHandler_ = 0;
    bool started_ = false;
    bool done_ = false;
};

}  // namespace vk
