#pragma once
// The game room's exit button: on a notched screen it moves to y = -75.
#include "menus/NotchAdjuster.h"

namespace vk {

class Notch_gameRoom_UI_ExitButton : public NotchAdjuster {
    VK_COMPONENT(Notch_gameRoom_UI_ExitButton)
public:
    static constexpr float kValue = -75.0f;

protected:
    void Adjust(RectTransform& rect) override { SetY(rect, kValue); }
};

}  // namespace vk
