#pragma once
// The level picker's header: on a notched screen it shows the strip that fills the notch's band
// and moves 90 units down.
#include "menus/NotchAdjuster.h"

namespace vk {

class GameObject;

class LevelPickerNotchAdjustment : public NotchAdjuster {
    VK_COMPONENT(LevelPickerNotchAdjustment)
public:
    static constexpr float kValue = 90.0f;

    Ref<GameObject> notchAdjustmentImage;

    void Reflect(Reflector& r) override;

protected:
    void Adjust(RectTransform& rect) override;
};

}  // namespace vk
