#pragma once
// Which mode and level the next game room plays. A value: copied, never shared, so it outlives
// the catalogue it was taken from.
#include <optional>

#include "core/GameMode.h"
#include "core/LevelData.h"

namespace vk {

class SinglePlayerGameData {
public:
    SinglePlayerGameData() = default;
    SinglePlayerGameData(GameMode mode, std::optional<vk::LevelData> levelData)
        : mode_(mode), levelData_(std::move(levelData)) {}

    GameMode Mode() const { return mode_; }
    // Empty when no level is chosen.
    const std::optional<vk::LevelData>& LevelData() const { return levelData_; }

private:
    GameMode mode_ = GameMode::Non;
    std::optional<vk::LevelData> levelData_;
};

}  // namespace vk
