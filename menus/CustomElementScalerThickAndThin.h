#pragma once
// Picks the scaling of an element by the screen's shape against the canvas scaler's reference:
// Thick (narrower than the reference, a tall phone), Thin (wider, a tablet) or Normal (the same
// within sensitivyDetectionScreenSize). On its first frame it hands the matching settings to a
// CustomElementScaler it adds beside itself, and removes itself; Normal keeps the element's size.
// resizeMode says which way the element goes off the reference shape: smaller or bigger.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vk {

class CustomElementScalerThickAndThin : public Component {
    VK_COMPONENT(CustomElementScalerThickAndThin)
public:
    enum class ResizeMode { ResizeSmaller = 0, ResizeBigger = 1 };
    enum class ScreenSize { Normal = 0, Thick = 1, Thin = 2 };

    float sensitivyDetectionScreenSize = 0.001f;
    ResizeMode resizeMode = ResizeMode::ResizeSmaller;

    Vector2 minThickScale{0.3f, 0.3f};
    Vector2 maxThickScale{1.0f, 1.0f};
    Vector2 multiplierThickScale{1.0f, 1.0f};
    bool ignoreThickMinScale = false;
    bool ignoreThickMaxScale = false;

    Vector2 minThinScale{0.3f, 0.3f};
    Vector2 maxThinScale{1.0f, 1.0f};
    Vector2 multiplierThinScale{1.0f, 1.0f};
    bool ignoreThinMinScale = false;
    bool ignoreThinMaxScale = false;

    void Start() override;
    void Reflect(Reflector& r) override;

    static ScreenSize Classify(float screenRatio, float referenceRatio, float sensitivity);
};

}  // namespace vk
