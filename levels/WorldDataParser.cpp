/*
 * Turns a world table into a list of WorldData. Both ParseWorldData overloads end in the same
 * Parse; the one taking a path loads the text first and passes the file name along, which turns on
 * the errors that point at a line. A section without its name or colour ends the list but keeps
 * the worlds before it, while an unreadable colour or star count is only logged.
 */
#include "levels/WorldDataParser.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace vk::WorldDataParser {
namespace {

// Gives 0 to 15 for a digit in either case, and -1 for any other character, which ParseHexColor
// tests before using the value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// `file` names the table in the errors that say where it is damaged; none for a table from text.
std::vector<WorldData> Parse(const IniTable& table, const std::string* file) {
    auto at = [&](const std::string& section, const std::string& key = "") {
        return *file + ":" + std::to_string(table.LineOf(section, key)) + ": [" + section + "]";
    };
    std::vector<WorldData> worlds;
    // Numbers must run without gaps: with World_1, World_2 and World_4 the walk ends at 3 and
    // World_4 is not read.
    for (int n = 1;; ++n) {
        const std::string section = "World_" + std::to_string(n);
        if (!table.HasSection(section)) break;
        if (!table.HasKey(section, "worldName") || !table.HasKey(section, "worldColor")) {
            // The missing blank before "has" is how this line has always read; log readers match it.
            Log::Error("Section: " + section + "has corrupted keys, STOPPING");
            if (file)
                Log::Error(at(section) + " lacks worldName or worldColor: the worlds end with world " +
                           std::to_string(n - 1));
            break;
        }
        WorldData world;
        world.worldId = n;
        world.worldName = table.GetString(section, "worldName");
        world.starsToUnlock = table.GetInt(section, "starsToUnlock", 0);
        // The value is already stored; this second look at the raw text only decides whether to
        // log. HasKey comes first because the key is optional and Get's result is dereferenced.
        if (file && table.HasKey(section, "starsToUnlock") &&
            !IniTable::ParseInteger(*table.Get(section, "starsToUnlock")))
            Log::Error(at(section, "starsToUnlock") + " starsToUnlock '" +
                       *table.Get(section, "starsToUnlock") + "' is not a whole number");
        const std::string colour = table.GetString(section, "worldColor");
        if (auto parsed = ParseHexColor(colour)) {
            world.worldLabelInLevelPickerColor = *parsed;
        } else {
            Log::Warning("Section: " + section + " worldColor '" + colour + "' is not a colour, using white");
            world.worldLabelInLevelPickerColor = Color::White();
        }
        worlds.push_back(world);
    }
    return worlds;
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view digits) {
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    // "F80" has one digit per channel and "FF8000" two, so both give 3 channels.
    const size_t channels = shortForm ? n : n / 2;
    // Alpha stays 1 when the digits give only three channels.
    float value[4] = {1, 1, 1, 1};
    for (size_t c = 0; c < channels; ++c) {
        // In the short form both reads hit the same digit: "8" gives 8 * 16 + 8 = 136, about 0.533
        // after the division.
        int hi = HexDigit(digits[shortForm ? c : 2 * c]);
        int lo = HexDigit(digits[shortForm ? c : 2 * c + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        value[c] = static_cast<float>(hi * 16 + lo) / 255.0f;  // "F" reads as "FF"
    }
    return Color{value[0], value[1], value[2], value[3]};
}

std::vector<WorldData> ParseWorldData(const std::string& worldsDataFile) {
    ContentLoad content;
    auto text = Resources::LoadText(worldsDataFile);
    if (!text) {
        Log::Error("The world table " + worldsDataFile + " is missing: no worlds");
        return {};
    }
    const std::string file = Resources::Resolve(worldsDataFile).value_or(worldsDataFile);
    IniTable table = IniTable::Parse(*text);
    table.LogStrayLines(file);
    return Parse(table, &file);
}

// Without a file name the errors that quote a line are left out; the one about corrupted keys is
// still logged.
std::vector<WorldData> ParseWorldData(const IniTable& table) {
    return Parse(table, nullptr);
}

}  // namespace vk::WorldDataParser
