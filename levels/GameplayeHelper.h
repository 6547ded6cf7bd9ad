#pragma once
// What menus and level controllers ask to choose the level to play and to read simple progress.
#include <optional>

#include "core/GameMode.h"
#include "core/LevelData.h"
#include "core/SinglePlayerGameData.h"

namespace vk::GameplayeHelper {

// The level after it in the same mode's catalogue, or nothing.
std::optional<LevelData> GetNextLevel(const SinglePlayerGameData& currentData);
// Sets the level the next game room plays.
void InitializeGameData(GameMode mode, std::optional<LevelData> levelData);
// Looks the level up in the mode's catalogue and sets it (possibly as none); returns it.
std::optional<LevelData> InitializeGameData(GameMode mode, int absoluteLevelID);

// The star money of GameData: 100, 200 or 300 for 1 to 3 stars, else 0.
int GetMoneyForStars(int stars);
// The money of the stars above the best earlier result; 0 when not improved.
int GetWonMoney(int oldStars, int currentStars);

// The world-intro panel is due: the world's first level, entered for the first time.
bool NeedShowPapers(const LevelData& data);
// By the Standard progress whatever the level's mode: no stars yet, or the next level still locked.
bool IsFirstEnter(const LevelData& unlockedLevel);
// The mode's progress has the level after this one locked.
bool CanLevelBeSkipped(GameMode mode, const LevelData& levelData);

}  // namespace vk::GameplayeHelper
