#pragma once
// The level picker's header: on a notched screen it shows the strip that fills the notch's band
// and moves down by its row's value.
#include "menus/NotchAdjuster.h"
#include "platform/core/Ref.h"

namespace vk {

class GameObject;

class LevelPickerNotchAdjustment : public NotchAdjuster {
    VK_COMPONENT(LevelPickerNotchAdjustment)
public:
    LevelPickerNotchAdjustment();

    Ref<GameObject> notchAdjustmentImage;

    void Reflect(Reflector& r) override;

protected:
    void Adjust(RectTransform& rect) override;
};

}  // namespace vk
