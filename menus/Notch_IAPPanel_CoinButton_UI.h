#pragma once
// The shop's coin counter: on a notched screen it moves to y = -46.
#include "menus/NotchAdjuster.h"

namespace vk {

class Notch_IAPPanel_CoinButton_UI : public NotchAdjuster {
    VK_COMPONENT(Notch_IAPPanel_CoinButton_UI)
public:
    static constexpr float kValue = -46.0f;

protected:
    void Adjust(RectTransform& rect) override { SetY(rect, kValue); }
};

}  // namespace vk
