/*
 * Declares the path parser that LevelsBuilder creates for the Rocket mode.
 */
#pragma once
// Rocket levels: "LevelsRocket/LevelRocket<N>".
#include "levels/ILevelPathParser.h"

namespace vk {

class RocketModeLevelPathParser final : public ILevelPathParser {
public:
    static constexpr const char* kPrefix = "LevelsRocket/LevelRocket";
    std::string GetPrefabName(int levelId) const override;
};

}  // namespace vk
