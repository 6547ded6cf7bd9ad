/*
 * Listens to both interstitial events while enabled and destroys its own object on the first that
 * arrives.
 */
#include "ads/DestroyOnAd.h"

#include "ads/AdsController.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(DestroyOnAd);

void DestroyOnAd::OnEnable() {
    openHandler_ = AdsController::OnInterstitialAdOpen.Add([this] { DestroySelf(); });
    closedHandler_ = AdsController::OnInterstitialAdClosed.Add([this] { DestroySelf(); });
}

void DestroyOnAd::OnDisable() {
    AdsController::OnInterstitialAdOpen.Remove(openHandler_);
    AdsController::OnInterstitialAdClosed.Remove(closedHandler_);
}

void DestroyOnAd::DestroySelf() {
    // A second event does nothing once this component is marked destroyed.
    if (!isDestroyed()) Runtime::Current().Destroy(&gameObject());
}

}  // namespace vk
