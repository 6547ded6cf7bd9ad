#pragma once
// Removes the panel it sits on when an interstitial opens or closes, so no stale panel waits
// behind or after the advert.
#include "platform/core/Component.h"

namespace vk {

class DestroyOnAd : public Component {
    VK_COMPONENT(DestroyOnAd)
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DestroySelf();
    int openHandler_ = 0, closedHandler_ = 0;
};

}  // namespace vk
