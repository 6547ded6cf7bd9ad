#pragma once
// The main menu's logo (older layout): on a notched screen it moves to y = -342.
#include "menus/NotchAdjuster.h"

namespace vk {

class MainMenuLogoNotchAdjustment : public NotchAdjuster {
    VK_COMPONENT(MainMenuLogoNotchAdjustment)
public:
    static constexpr float kValue = -342.0f;

protected:
    void Adjust(RectTransform& rect) override { SetY(rect, kValue); }
};

}  // namespace vk
