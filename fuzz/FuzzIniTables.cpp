// The level, world and language tables: the section reader and the two catalogue parsers over it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "levels/LevelDataParser.h"
#include "levels/WorldDataParser.h"
#include "platform/core/Log.h"
#include "platform/data/IniTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vk::Log::SetEcho(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vk::IniTable table = vk::IniTable::Parse(text);
    for (const auto& section : table.SectionNames()) table.GetInt(section, "id", 0);
    vk::LevelDataParser::ParseLevelData(table);
    vk::WorldDataParser::ParseWorldData(table);
    vk::IniTable::ParseInteger(text);
    vk::WorldDataParser::ParseHexColor(text);
    return 0;
}
