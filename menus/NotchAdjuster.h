#pragma once
// Base of the notch adjusters: once, when its object is created and only on a notched screen,
// an adjuster moves its own rectangle out of the notch's way. Each adjuster is its own component
// type so templates name the element they fit; the numbers are the only built-in layout values.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vk {

class RectTransform;

class NotchAdjuster : public Component {
public:
    void Awake() override;

protected:
    virtual void Adjust(RectTransform& rect) = 0;
    // y = value, x kept.
    static void SetY(RectTransform& rect, float y);
    // x = value, y kept.
    static void SetX(RectTransform& rect, float x);
    // y lowered by that much.
    static void LowerY(RectTransform& rect, float by);
};

}  // namespace vk
