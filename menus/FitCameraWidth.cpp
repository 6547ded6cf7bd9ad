/*
 * Fits the camera on the same object to a fixed half-width. Awake applies the current CameraWidth;
 * the overload taking a level size stores the matching width first, so later calls without a size
 * keep using it.
 */
#include "menus/FitCameraWidth.h"

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(FitCameraWidth);

void FitCameraWidth::Reflect(Reflector& r) {
    r.Field("CameraWidth", CameraWidth);
    r.Method("CalculateCameraSize", [this] { CalculateCameraSize(); });
}

void FitCameraWidth::CalculateCameraSize() {
    Camera* camera = gameObject().GetComponent<Camera>();
    if (!camera) return;
    float aspect = camera->aspect();
    // Written as a negation so that a NaN aspect is turned away too.
    if (!(aspect > 0.0f)) return;  // a zero-sized screen has no shape to fit
    // For CameraWidth 5.4 and a 9:16 aspect the orthographic size is 5.4 / 0.5625 = 9.6.
    camera->FitWidth(CameraWidth);
}

void FitCameraWidth::CalculateCameraSize(LevelSize size) {
    switch (size) {
        case LevelSize::Small:
            CameraWidth = smallSizeWidth;
            break;
        case LevelSize::Medium:
            CameraWidth = mediumSizeWidth;
            break;
        case LevelSize::Large:
            CameraWidth = largeSizeWidth;
            break;
    }
    CalculateCameraSize();
}

}  // namespace vk
