#include "levels/GameModeData.h"

#include "levels/LevelDataParser.h"
#include "levels/WorldDataParser.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"

namespace vk {

namespace {

// Every fresh runtime reads the same tables (the level solver makes one per playthrough), so a
// table is parsed once per process and its copy handed out; what parsing logged is logged again.
template <class Row, class Parse>
std::vector<Row> ReadTable(const char* kind, const std::string& path, Parse parse) {
    ContentLoad content;  // what is logged again is a fault of the file again
    auto table = AssetCache::Get<std::vector<Row>>(
        kind, path, [&] { return std::make_shared<const std::vector<Row>>(parse(path)); });
    return *table;
}

}  // namespace

GameModeData::GameModeData(GameMode mode, const std::string& levelsDataFile,
                           const std::string& worldsDataFile)
    : GameModeData(
          mode,
          ReadTable<LevelData>("level-table", levelsDataFile,
                               [](const std::string& p) { return LevelDataParser::ParseLevelData(p); }),
          ReadTable<WorldData>("world-table", worldsDataFile,
                               [](const std::string& p) { return WorldDataParser::ParseWorldData(p); })) {}

GameModeData::GameModeData(GameMode mode, std::vector<LevelData> levels, std::vector<WorldData> worlds)
    : gameMode(mode), levelsData(std::move(levels)), worldsData(std::move(worlds)) {}

const LevelData* GameModeData::GetLevel(int lvlId) const {
    for (const auto& level : levelsData)
        if (level.absoluteLevelId == lvlId) return &level;
    return nullptr;
}

const WorldData* GameModeData::GetWorld(int worldId) const {
    for (const auto& world : worldsData)
        if (world.worldId == worldId) return &world;
    return nullptr;
}

std::vector<LevelData> GameModeData::GetWorldLevels(int worldId) const {
    std::vector<LevelData> out;
    for (const auto& level : levelsData)
        if (level.worldId == worldId) out.push_back(level);
    return out;
}

const WorldData* GameModeData::GetLastWorld() const {
    const WorldData* last = nullptr;
    for (const auto& world : worldsData)
        if (!last || world.worldId > last->worldId) last = &world;
    return last;
}

bool GameModeData::IsLastWorldLevel(int absoluteLevelId) const {
    const LevelData* next = GetLevel(absoluteLevelId + 1);
    if (!next) return true;
    const LevelData* current = GetLevel(absoluteLevelId);
    return !current || next->worldId != current->worldId;
}

}  // namespace vk
