#pragma once
// The skins panel's back button: on a notched screen it moves to y = -68.
#include "menus/NotchAdjuster.h"

namespace vk {

class Notch_SkinsPanel_BackButton : public NotchAdjuster {
    VK_COMPONENT(Notch_SkinsPanel_BackButton)
public:
    static constexpr float kValue = -68.0f;

protected:
    void Adjust(RectTransform& rect) override { SetY(rect, kValue); }
};

}  // namespace vk
