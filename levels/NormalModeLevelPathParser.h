/*
 * Declares the path parser that LevelsBuilder creates for the Standard mode.
 */
#pragma once
// Standard levels: "Levels/Level<N>".
#include "levels/ILevelPathParser.h"

namespace vk {

class NormalModeLevelPathParser final : public ILevelPathParser {
public:
    static constexpr const char* kPrefix = "Levels/Level";
    std::string GetPrefabName(int levelId) const override;
};

}  // namespace vk
