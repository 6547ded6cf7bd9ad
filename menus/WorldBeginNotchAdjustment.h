#pragma once
// The world intro's texts, below the notch: on a notched screen it moves 90 units down.
#include "menus/NotchAdjuster.h"

namespace vk {

class WorldBeginNotchAdjustment : public NotchAdjuster {
    VK_COMPONENT(WorldBeginNotchAdjustment)
public:
    static constexpr float kValue = 90.0f;

protected:
    void Adjust(RectTransform& rect) override { LowerY(rect, kValue); }
};

}  // namespace vk
