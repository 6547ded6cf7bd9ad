/*
 * Spawns a level in two steps: the mode selects a path parser, and the path it gives for the level
 * id is instantiated as a template. Either step can fail, and both failures are logged and
 * returned as null.
 */
#include "levels/LevelsBuilder.h"

#include "levels/NormalModeLevelPathParser.h"
#include "levels/RocketModeLevelPathParser.h"
#include "platform/core/Log.h"
#include "platform/data/Templates.h"

namespace vk::LevelsBuilder {

GameObject* SpawnLevel(GameMode mode, int levelId) {
    auto parser = GetLevelPathParser(mode);
    if (!parser) {
        Log::Error(std::string("No level templates for game mode ") + GameModeName(mode));
        return nullptr;
    }
    const std::string path = parser->GetPrefabName(levelId);
    GameObject* level = Templates::Instantiate(path);
    if (!level) Log::Error("Level template " + path + " could not be spawned");
    return level;
}

std::unique_ptr<ILevelPathParser> GetLevelPathParser(GameMode mode) {
    switch (mode) {
        case GameMode::Rocket:
            return std::make_unique<RocketModeLevelPathParser>();
        case GameMode::Standard:
            return std::make_unique<NormalModeLevelPathParser>();
        case GameMode::Non:
            // Leaves the switch for the null return, which SpawnLevel reports as a mode without
            // templates.
            break;
    }
    return nullptr;
}

}  // namespace vk::LevelsBuilder
