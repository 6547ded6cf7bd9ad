#pragma once
// Reads a world table: sections "World_1", "World_2", … each with worldName and worldColor
// (starsToUnlock optional, 0). The walk stops at the first missing number or incomplete section.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/WorldData.h"
#include "platform/core/Math.h"
#include "platform/data/IniTable.h"

namespace vk::WorldDataParser {

std::vector<WorldData> ParseWorldData(const std::string& worldsDataFile);
std::vector<WorldData> ParseWorldData(const IniTable& table);

// Hexadecimal digits without "#": "RGB", "RGBA", "RRGGBB" or "RRGGBBAA"; nothing otherwise.
std::optional<Color> ParseHexColor(std::string_view digits);

}  // namespace vk::WorldDataParser
