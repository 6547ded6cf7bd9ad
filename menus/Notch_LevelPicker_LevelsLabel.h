#pragma once
// The level picker's title: on a notched screen it moves to y = -32.
#include "menus/NotchAdjuster.h"

namespace vk {

class Notch_LevelPicker_LevelsLabel : public NotchAdjuster {
    VK_COMPONENT(Notch_LevelPicker_LevelsLabel)
public:
    static constexpr float kValue = -32.0f;

protected:
    void Adjust(RectTransform& rect) override { SetY(rect, kValue); }
};

}  // namespace vk
