/*
 * Appends the level id, without padding, to the Standard prefix.
 */
#include "levels/NormalModeLevelPathParser.h"

namespace vk {

std::string NormalModeLevelPathParser::GetPrefabName(int levelId) const {
    return kPrefix + std::to_string(levelId);
}

}  // namespace vk
