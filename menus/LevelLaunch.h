#pragma once
// Starting a chosen level from a menu: it becomes the session's level and the game room opens,
// after three seconds of the world intro when the level is a world's first, entered for the first
// time. The main menu's Play and the level picker's tiles start levels this way.
#include <string>

#include "core/GameMode.h"
#include "core/LevelData.h"
#include "platform/core/Routine.h"

namespace vk::LevelLaunch {

inline constexpr double kWorldIntroTime = 3.0;  // real seconds

// Run it on the component that stays until the scene changes.
Routine Start(GameMode mode, LevelData level, std::string worldBeginPrefab);

}  // namespace vk::LevelLaunch
