#pragma once
// Camera width per level size. cameraSize is half the visible width in world units; the camera's
// orthographic size (half the height) follows from the screen's aspect ratio, so every screen shape
// shows the same width of the level.
#include <optional>
#include <string>
#include <vector>

#include "core/LevelSize.h"
#include "platform/core/Reflect.h"

namespace vk {

class Camera;

struct CameraSize {
    LevelSize levelSize = LevelSize::Small;
    float cameraSize = 0.0f;
    void Reflect(Reflector& r) {
        r.Field("levelSize", levelSize);
        r.Field("cameraSize", cameraSize);
    }
};

class CameraData {
public:
    static constexpr const char* kAssetPath = "Levels/CameraData";

    std::vector<CameraSize> cameraSizes;

    void Reflect(Reflector& r) { r.Field("cameraSizes", cameraSizes); }

    // The size of the first pair for that level size; nothing (and the error
    // "There is no camera size for level size: <name>") when no pair matches.
    std::optional<float> GetCameraSize(LevelSize levelSize) const;
    // Sets the camera's orthographic size so the visible width is 2 × GetCameraSize. False, camera
    // untouched, when there is no size for the level.
    bool FitCamera(Camera& camera, LevelSize levelSize) const;

    // The asset at that resource path; empty (logged) when missing or unreadable.
    static CameraData Load(const std::string& path = kAssetPath);
};

}  // namespace vk
