#pragma once
// Turns the chosen level into a live object: the mode's template for that level, copied into the
// current scene.
#include <memory>

#include "core/GameMode.h"
#include "levels/ILevelPathParser.h"

namespace vk {

class GameObject;

namespace LevelsBuilder {

// The new level's root, or null (logged) when the mode has no levels or the template is missing.
GameObject* SpawnLevel(GameMode mode, int levelId);
// Rocket and Standard have one each; any other mode has none.
std::unique_ptr<ILevelPathParser> GetLevelPathParser(GameMode mode);

}  // namespace LevelsBuilder
}  // namespace vk
