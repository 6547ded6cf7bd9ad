#pragma once
// The skins panel's close button, moved in from the corner: on a notched screen it moves to x = -100.
#include "menus/NotchAdjuster.h"

namespace vk {

class SkinsPanelCloseButtonNotchAdjustment : public NotchAdjuster {
    VK_COMPONENT(SkinsPanelCloseButtonNotchAdjustment)
public:
    static constexpr float kValue = -100.0f;

protected:
    void Adjust(RectTransform& rect) override { SetX(rect, kValue); }
};

}  // namespace vk
