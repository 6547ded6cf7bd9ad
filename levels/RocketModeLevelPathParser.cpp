/*
 * Appends the level id, without padding, to the Rocket prefix.
 */
#include "levels/RocketModeLevelPathParser.h"

namespace vk {

std::string RocketModeLevelPathParser::GetPrefabName(int levelId) const {
    return kPrefix + std::to_string(levelId);
}

}  // namespace vk
