#pragma once
// Scales a UI element with the screen's shape on its first frame: by (screen aspect / the canvas
// scaler's reference aspect), or its inverse, times multiplierScale, then held within
// minScale..maxScale (minimum first) unless told to ignore a bound. Aspects are width / height, so
// on a taller phone than the reference the plain scale shrinks the element and the inverse grows it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vk {

class CanvasScaler;

class CustomElementScaler : public Component {
    VK_COMPONENT(CustomElementScaler)
public:
    Vector2 minScale{0.3f, 0.3f};
    Vector2 maxScale{1.0f, 1.0f};
    Vector2 multiplierScale{1.0f, 1.0f};
    bool ignoreMinScale = false;
    bool ignoreMaxScale = false;
    bool inverseScale = false;

    void Start() override;
    void Update() override;  // scales again from the design scale when the screen changes shape
    void Reflect(Reflector& r) override;

    // The scale an element of scale `current` gets for those aspects.
    Vector2 ScaledFor(Vector2 current, float screenRatio, float referenceRatio) const;

    // The nearest scaler on the object or above it, or null.
    static CanvasScaler* FindScaler(Component& element);
    // Reference width / height of that scaler; the screen's width / height.
    static float ReferenceRatio(const CanvasScaler& scaler);
    static float ScreenRatio();

private:
    void Apply();
    Vector2 designScale_{1.0f, 1.0f};
    unsigned screenVersion_ = 0;
};

}  // namespace vk
