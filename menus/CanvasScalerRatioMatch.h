#pragma once
// Matches the canvas scaler on its object to the screen when created: screens wider than 9:16
// keep the reference height, 9:16 and taller keep the reference width (the other way round with
// inverseScale), so nothing designed for 9:16 falls off either side.
#include "platform/core/Component.h"

namespace vk {

class CanvasScalerMatchToAspectRation : public Component {
    VK_COMPONENT(CanvasScalerMatchToAspectRation)
public:
    static constexpr float kReferenceRatio = 0.5625f;  // 9:16

    bool inverseScale = false;

    void Awake() override;
    void Update() override;  // matches again when the screen changes shape
    void Reflect(Reflector& r) override;

    // 1 (match height) or 0 (match width) for a screen of that aspect.
    static float MatchFor(float screenRatio, bool inverse);

private:
    unsigned screenVersion_ = 0;
};

}  // namespace vk
