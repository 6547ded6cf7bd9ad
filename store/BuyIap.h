#pragma once
// What a buy button calls: its product id goes to the store through the IAPController.
#include <string>

#include "platform/core/Component.h"

namespace vk {

class BuyIap : public Component {
    VK_COMPONENT(BuyIap)
public:
    static void BuyIapRequest(const std::string& iapName);
    void Reflect(Reflector& r) override;
};

}  // namespace vk
