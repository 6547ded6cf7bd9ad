#pragma once
// Reads a level table: sections "Level_1", "Level_2", … each with worldId, levelId and goldBullets.
// The walk stops at the first missing number (a gap ends the catalogue) or at the first section
// that lacks one of the three keys.
#include <string>
#include <vector>

#include "core/LevelData.h"
#include "platform/data/IniTable.h"

namespace vk::LevelDataParser {

// The table of that resource path; a missing table is an empty catalogue.
std::vector<LevelData> ParseLevelData(const std::string& levelDataFilePath);
std::vector<LevelData> ParseLevelData(const IniTable& table);

}  // namespace vk::LevelDataParser
