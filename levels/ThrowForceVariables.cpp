#include "levels/ThrowForceVariables.h"

#include "platform/core/AssetCache.h"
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
    ContentLoad content;  // around the cache too: what the first reading logged is logged again
    // Read once per process: every thrower of every playthrough asks for it.
    auto data = AssetCache::Get<ThrowForceVariables>("throw-force-variables", path, [&] {
        auto read = std::make_shared<ThrowForceVariables>();
        auto text = Resources::LoadText(path);
        if (!text) return std::shared_ptr<const ThrowForceVariables>(read);
        std::string error;
        if (!FromJson(*text, *read, &error, path) || !error.empty()) Log::Error(error);
        return std::shared_ptr<const ThrowForceVariables>(read);
    });
    return *data;
}

}  // namespace vk
