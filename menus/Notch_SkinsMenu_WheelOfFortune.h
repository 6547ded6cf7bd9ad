#pragma once
// The skins menu's prize-wheel button: on a notched screen it moves to y = -529.
#include "menus/NotchAdjuster.h"

namespace vk {

class Notch_SkinsMenu_WheelOfFortune : public NotchAdjuster {
    VK_COMPONENT(Notch_SkinsMenu_WheelOfFortune)
public:
    static constexpr float kValue = -529.0f;

protected:
    void Adjust(RectTransform& rect) override { SetY(rect, kValue); }
};

}  // namespace vk
