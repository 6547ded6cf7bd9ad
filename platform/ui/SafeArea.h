#pragma once
// Fits its element to the screen's safe area (the part no notch or rounded corner covers): during
// layout it sets the anchors to the safe area as seen in the parent's rectangle, with no offsets,
// so everything placed inside keeps clear of the notch on every screen. conformX / conformY limit
// the fit to one direction (a bar that may run under the side insets).
#include "platform/core/Component.h"
#include "platform/ui/LayoutDriver.h"

namespace vk {

class SafeArea : public Component, public LayoutDriver {
    VK_COMPONENT(SafeArea)
public:
    bool conformX = true;
    bool conformY = true;

    void DriveSelf(RectTransform& rect) override;
    void Awake() override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
