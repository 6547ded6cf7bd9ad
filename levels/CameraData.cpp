/*
 * Looks up the camera width for a level size in a table read from an asset, and fits a camera to
 * it. Load goes through the asset cache and hands out a copy, so changing the result does not
 * touch the cached table.
 */
#include "levels/CameraData.h"

#include "platform/core/AssetCache.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/data/JsonRecord.h"

namespace vk {

std::optional<float> CameraData::GetCameraSize(LevelSize levelSize) const {
    for (const auto& pair : cameraSizes)
        if (pair.levelSize == levelSize) return pair.cameraSize;
    Log::Error(std::string("There is no camera size for level size: ") + LevelSizeName(levelSize));
    return std::nullopt;
}

bool CameraData::FitCamera(Camera& camera, LevelSize levelSize) const {
    auto size = GetCameraSize(levelSize);
    if (!size) return false;
    const float aspect = camera.aspect();
    // The height is derived by dividing by the aspect ratio, so zero cannot be used: a size of 5
    // at aspect 0.5 gives an orthographic size of 10.
    if (aspect <= 0.0f) {
        Log::Error("Camera has no aspect ratio; level camera not sized");
        return false;
    }
    camera.FitWidth(*size);
    return true;
}

// Read once per process: every level start (every solver playthrough) asks for the same table.
CameraData CameraData::Load(const std::string& path) {
    ContentLoad content;  // around the cache too: what the first reading logged is logged again
    auto data = AssetCache::Get<CameraData>("camera-data", path, [&] {
        auto read = std::make_shared<CameraData>();
        auto text = Resources::LoadText(path);
        if (!text) {
            Log::Error("The camera sizes " + path + " are missing");
            // An empty table rather than null, because the result is dereferenced below.
            return std::shared_ptr<const CameraData>(read);
        }
        std::string error;
        if (!FromJson(*text, *read, &error, path) || !error.empty()) Log::Error(error);
        return std::shared_ptr<const CameraData>(read);
    });
    return *data;
}

}  // namespace vk
