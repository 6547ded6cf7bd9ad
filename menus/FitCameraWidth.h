#pragma once
// Sits on a level's camera and sizes it so that it always shows CameraWidth world units to each
// side of its centre, whatever the screen's shape: taller screens see more height, never less width.
#include "core/LevelSize.h"
#include "platform/core/Component.h"

namespace vk {

class Camera;

class FitCameraWidth : public Component {
    VK_COMPONENT(FitCameraWidth)
public:
    // Half-widths by level size, as single-precision values (5.4000001, 6.75, 8.1000004).
    static constexpr float smallSizeWidth = 5.4f;
    static constexpr float mediumSizeWidth = 6.75f;
    static constexpr float largeSizeWidth = 8.1f;

    float CameraWidth = smallSizeWidth;

    void Awake() override { CalculateCameraSize(); }
    void Reflect(Reflector& r) override;

    // Orthographic size = CameraWidth / the camera's aspect ratio. Without a camera on the object,
    // nothing happens.
    void CalculateCameraSize();
    // Takes the width of that level size first; a value outside the three keeps CameraWidth.
    void CalculateCameraSize(LevelSize size);
};

}  // namespace vk
