#pragma once
// How big canvas units are on screen. ScaleWithScreenSize (the default) compares the screen with a
// reference resolution and blends the width and height ratios logarithmically:
//   factor = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
// so 0 keeps the reference width across the screen, 1 the reference height, and values between
// meet halfway in the proportional sense. ConstantPixelSize uses scaleFactor as it stands.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vk {

class CanvasScaler : public Component {
    VK_COMPONENT(CanvasScaler)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;  // 0 width .. 1 height
    // Canvas units per sprite unit: a sprite of 100 pixels per unit shows its pixels 1:1 in canvas units.
    float referencePixelsPerUnit = 100.0f;

    // The factor for a screen of the given size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
    static float ScaleWithScreenSize(Vector2 reference, float match, float screenWidth, float screenHeight);

    void Reflect(Reflector& r) override;

private:
    // The last screen-size factor and what it was worked out from: every canvas asks for it
    // several times a frame, and the logarithms cost more than the rest of a layout check.
    struct Memo {
        bool valid = false;
        Vector2 reference{};
        float match = 0, width = 0, height = 0, factor = 1.0f;
    };
    mutable Memo memo_;
};

const char* ScaleModeName(CanvasScaler::ScaleMode m);
bool ParseScaleMode(const std::string& name, CanvasScaler::ScaleMode& out);

}  // namespace vk
