#pragma once
// A group of coins placed together: hands the room's coin counter to every coin below it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class CoinsCounter;

class CoinsContainer : public Component {
    VK_COMPONENT(CoinsContainer)
public:
    Ref<CoinsCounter> coinsCounter;

    void Start() override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
