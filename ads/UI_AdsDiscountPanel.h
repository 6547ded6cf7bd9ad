#pragma once
// The discounted no-ads offer shown after an interstitial. Whoever waits on it (a restart, the end
// panels) waits for DiscountPanelClosed or for the panel to be gone.
#include "platform/core/Component.h"

namespace vk {

class UI_AdsDiscountPanel : public Component {
    VK_COMPONENT(UI_AdsDiscountPanel)
public:
    // Closing the offer: the continuations run, then the panel goes.
    void ClosePanel();
    void Reflect(Reflector& r) override;
};

}  // namespace vk
