#pragma once
// The main menu's options button: on a notched screen it moves to y = -73.
#include "menus/NotchAdjuster.h"

namespace vk {

class Notch_MainMenu_OptionsButton_UI : public NotchAdjuster {
    VK_COMPONENT(Notch_MainMenu_OptionsButton_UI)
public:
    static constexpr float kValue = -73.0f;

protected:
    void Adjust(RectTransform& rect) override { SetY(rect, kValue); }
};

}  // namespace vk
