#pragma once
// Orthographic camera. orthographicSize is half the visible height in world units; the visible
// width follows the screen's aspect ratio (width / height). Screen points are pixels, origin
// bottom-left.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vk {

class Runtime;

class Camera : public Component {
    VK_COMPONENT(Camera)
public:
    float orthographicSize = 5.0f;
    // Above 0: the camera always shows this half-width, and orthographicSize follows the screen's
    // shape (FitWidth sets it; RefitAll applies it again after a resize).
    float fitWidth = 0.0f;
    Color backgroundColor{0.12f, 0.13f, 0.18f, 1.0f};
    int depth = 0;

    float aspect() const;
    float halfWidth() const { return orthographicSize * aspect(); }
    Vector2 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector2 world) const;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows `halfWidth` world units either side of the centre whatever the screen's shape.
    void FitWidth(float halfWidth);
    // Every camera of the runtime that fits a width fits it to the screen as it is now.
    static void RefitAll(Runtime& runtime);

    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();
};

}  // namespace vk
