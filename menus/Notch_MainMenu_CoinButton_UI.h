#pragma once
// The main menu's coin counter: on a notched screen it moves to y = -95.
#include "menus/NotchAdjuster.h"

namespace vk {

class Notch_MainMenu_CoinButton_UI : public NotchAdjuster {
    VK_COMPONENT(Notch_MainMenu_CoinButton_UI)
public:
    static constexpr float kValue = -95.0f;

protected:
    void Adjust(RectTransform& rect) override { SetY(rect, kValue); }
};

}  // namespace vk
