#pragma once
// The menu's backdrop picture, scaled (keeping its shape) to cover the main camera's whole view
// on every screen shape, from a tablet's 3:4 to a tall phone's 9:21, and again when the window
// changes size.
#include "platform/core/Component.h"

namespace vk {

class MainMenuBackground : public Component {
    VK_COMPONENT(MainMenuBackground)
public:
    void Start() override;
    void LateUpdate() override;
    void Fit();

private:
    unsigned fittedScreen_ = 0;
};

}  // namespace vk
