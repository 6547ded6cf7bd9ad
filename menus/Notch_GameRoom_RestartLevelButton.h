#pragma once
// The game room's restart button: on a notched screen it moves to y = -75.
#include "menus/NotchAdjuster.h"

namespace vk {

class Notch_GameRoom_RestartLevelButton : public NotchAdjuster {
    VK_COMPONENT(Notch_GameRoom_RestartLevelButton)
public:
    static constexpr float kValue = -75.0f;

protected:
    void Adjust(RectTransform& rect) override { SetY(rect, kValue); }
};

}  // namespace vk
