#pragma once
// The level picker's back button: on a notched screen it moves to y = -92.
#include "menus/NotchAdjuster.h"

namespace vk {

class Notch_LevelPicker_UI_BackButton : public NotchAdjuster {
    VK_COMPONENT(Notch_LevelPicker_UI_BackButton)
public:
    static constexpr float kValue = -92.0f;

protected:
    void Adjust(RectTransform& rect) override { SetY(rect, kValue); }
};

}  // namespace vk
