#pragma once
// The game room's shot row: on a notched screen it moves to y = -75.
#include "menus/NotchAdjuster.h"

namespace vk {

class Notch_GameRoom_UI_Bullets : public NotchAdjuster {
    VK_COMPONENT(Notch_GameRoom_UI_Bullets)
public:
    static constexpr float kValue = -75.0f;

protected:
    void Adjust(RectTransform& rect) override { SetY(rect, kValue); }
};

}  // namespace vk
