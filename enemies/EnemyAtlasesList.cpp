/*
 * Maps world numbers to atlas names held in a record file, which is loaded through the shared
 * asset cache.
 */
#include "enemies/EnemyAtlasesList.h"

#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/JsonRecord.h"

namespace vk {

void EnemyAtlasesList::Reflect(Reflector& r) {
    r.Field("enemyAtlases", enemyAtlases);
}

std::string EnemyAtlasesList::GetEnemySkinAtlasForWorld(int worldId) const {
    // Worlds count from 1, the vector from 0: with three atlases, world 3 reads index 2, while
    // worlds 0 and 4 log an error and give an empty name.
    if (worldId < 1 || worldId > static_cast<int>(enemyAtlases.size())) {
        Log::Error("No enemy atlas for world " + std::to_string(worldId));
        return {};
    }
    return enemyAtlases[static_cast<size_t>(worldId - 1)];
}

namespace {

std::shared_ptr<const EnemyAtlasesList> Read(const std::string& path) {
    // Filled while still mutable, then returned as const because callers share it.
    auto list = std::make_shared<EnemyAtlasesList>();
    if (!ReadRecordFile(path, *list)) return nullptr;
    return list;
}

}  // namespace

// Read once per process: every level start (every solver playthrough) asks for the same list.
std::shared_ptr<const EnemyAtlasesList> EnemyAtlasesList::Load(const std::string& path) {
    return AssetCache::Get<EnemyAtlasesList>("enemy-atlases", path, [&] { return Read(path); });
}

}  // namespace vk
