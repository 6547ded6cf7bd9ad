#pragma once
// The main menu's stars counter: on a notched screen it moves to y = -145.
#include "menus/NotchAdjuster.h"

namespace vk {

class Notch_MainMenu_StarsCounter : public NotchAdjuster {
    VK_COMPONENT(Notch_MainMenu_StarsCounter)
public:
    static constexpr float kValue = -145.0f;

protected:
    void Adjust(RectTransform& rect) override { SetY(rect, kValue); }
};

}  // namespace vk
