#pragma once
// The main menu's logo: on a notched screen it moves to y = -385.
#include "menus/NotchAdjuster.h"

namespace vk {

class Notch_MainMenu_Logo_UI : public NotchAdjuster {
    VK_COMPONENT(Notch_MainMenu_Logo_UI)
public:
    static constexpr float kValue = -385.0f;

protected:
    void Adjust(RectTransform& rect) override { SetY(rect, kValue); }
};

}  // namespace vk
