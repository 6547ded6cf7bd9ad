#pragma once
// The warning of the hostage tutorial: it pops in a moment after the panel has arrived, so the eye
// goes to it once the panel is still.
#include "platform/core/Component.h"

namespace vk {

class HostagesTutorialController : public Component {
    VK_COMPONENT(HostagesTutorialController)
public:
    static constexpr float kPopDelay = 0.5f;
    static constexpr float kPopTime = 0.3f;

    void Start() override;
};

}  // namespace vk
