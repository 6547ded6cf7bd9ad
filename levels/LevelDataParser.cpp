#include "levels/LevelDataParser.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace vk::LevelDataParser {

std::vector<LevelData> ParseLevelData(const std::string& levelDataFilePath) {
    auto text = Resources::LoadText(levelDataFilePath);
    if (!text) return {};
    return ParseLevelData(IniTable::Parse(*text));
}

std::vector<LevelData> ParseLevelData(const IniTable& table) {
    std::vector<LevelData> levels;
    for (int n = 1;; ++n) {
        const std::string section = "Level_" + std::to_string(n);
        if (!table.HasSection(section)) break;
        if (!table.HasKey(section, "worldId") || !table.HasKey(section, "levelId") ||
            !table.HasKey(section, "goldBullets")) {
            Log::Info("Section: " + section + " has corrupted keys, STOPPING");
            break;
        }
        LevelData level;
        level.absoluteLevelId = n;
        level.worldId = table.GetInt(section, "worldId", -1);
        level.levelId = table.GetInt(section, "levelId", -1);
        level.goldBulletCount = table.GetInt(section, "goldBullets", 0);
        levels.push_back(level);
    }
    return levels;
}

}  // namespace vk::LevelDataParser
