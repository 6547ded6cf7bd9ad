/*
 * Turns numbered table sections into a list of levels, in order from 1. Both public overloads
 * share one walk; the one that takes a path first loads and parses the text, and also passes the
 * file name so that damage is logged with its place.
 */
#include "levels/LevelDataParser.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace vk::LevelDataParser {
namespace {

// `file` names the table in the errors that say where it is damaged; none for a table from text.
std::vector<LevelData> Parse(const IniTable& table, const std::string* file) {
    // Dereferences `file`, so it may be called only where `file` is known to be non-null.
    auto at = [&](const std::string& section, const std::string& key = "") {
        return *file + ":" + std::to_string(table.LineOf(section, key)) + ": [" + section + "]";
    };
    std::vector<LevelData> levels;
    for (int n = 1;; ++n) {
        const std::string section = "Level_" + std::to_string(n);
        if (!table.HasSection(section)) break;
        // If Level_3 lacks a key, the result holds levels 1 and 2, and Level_4 is not read even if
        // it is complete.
        if (!table.HasKey(section, "worldId") || !table.HasKey(section, "levelId") ||
            !table.HasKey(section, "goldBullets")) {
            Log::Info("Section: " + section + " has corrupted keys, STOPPING");
            if (file)
                Log::Error(at(section) +
                           " lacks worldId, levelId or goldBullets: the catalogue ends with level " +
                           std::to_string(n - 1));
            break;
        }
        // A value that is not a whole number is only reported; the level is still added, so the
        // levels after it keep their numbers.
        if (file)
            for (const char* key : {"worldId", "levelId", "goldBullets"})
                if (!IniTable::ParseInteger(*table.Get(section, key)))
                    Log::Error(at(section, key) + " " + key + " '" + *table.Get(section, key) +
                               "' is not a whole number");
        LevelData level;
        // Taken from the section number, not from a key. The level at index i therefore has
        // absolute id i + 1.
        level.absoluteLevelId = n;
        level.worldId = table.GetInt(section, "worldId", -1);
        level.levelId = table.GetInt(section, "levelId", -1);
        level.goldBulletCount = table.GetInt(section, "goldBullets", 0);
        levels.push_back(level);
    }
    return levels;
}

}  // namespace

std::vector<LevelData> ParseLevelData(const std::string& levelDataFilePath) {
    ContentLoad content;
    auto text = Resources::LoadText(levelDataFilePath);
    if (!text) {
        Log::Error("The level table " + levelDataFilePath + " is missing: no levels");
        return {};
    }
    // Messages name the resolved file where there is one, else the path as it was given.
    const std::string file = Resources::Resolve(levelDataFilePath).value_or(levelDataFilePath);
    IniTable table = IniTable::Parse(*text);
    table.LogStrayLines(file);
    std::vector<LevelData> levels = Parse(table, &file);
    // An empty or wholly garbled table would otherwise leave a menu whose buttons lead nowhere,
    // with nothing in the log.
    if (levels.empty() && !table.HasSection("Level_1")) Log::Error(file + ": has no [Level_1]: no levels");
    return levels;
}

// Without a file name the errors that give a place are left out; a missing key is still logged as
// information and ends the list.
std::vector<LevelData> ParseLevelData(const IniTable& table) {
    return Parse(table, nullptr);
}

}  // namespace vk::LevelDataParser
