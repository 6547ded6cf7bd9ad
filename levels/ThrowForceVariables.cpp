#include "levels/ThrowForceVariables.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/data/JsonRecord.h"

namespace vk {

float ThrowForceVariables::GetForceForLevelSize(LevelSize size) const {
    float force = throwForceForSmallLevelSize;
    switch (size) {
        case LevelSize::Small:
            force = throwForceForSmallLevelSize;
            break;
        case LevelSize::Medium:
            force = throwForceForMediumLevelSize;
            break;
        case LevelSize::Large:
            force = throwForceForLargeLevelSize;
            break;
    }
    return force * globalModifier;
}

ThrowForceVariables ThrowForceVariables::Load(const std::string& path) {
    ThrowForceVariables data;
    auto text = Resources::LoadText(path);
    if (!text) return data;
    std::string error;
    if (!FromJson(*text, data, &error, path) || !error.empty()) Log::Error(error);
    return data;
}

}  // namespace vk
