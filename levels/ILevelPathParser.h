#pragma once
// Where a mode keeps its level templates.
#include <string>

namespace vk {

class ILevelPathParser {
public:
    virtual ~ILevelPathParser() = default;
    // Resource path of the template of that level (its absolute id).
    virtual std::string GetPrefabName(int levelId) const = 0;
};

}  // namespace vk
