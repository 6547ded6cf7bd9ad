/*
 * Reads a list of template paths from a record file and hands out random picks from it, sharing
 * one read-only copy per path.
 */
#include "enemies/BloodPartcilesObject.h"

#include <map>
#include <mutex>

#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/data/JsonRecord.h"

namespace vk {

void BloodPartcilesObject::Reflect(Reflector& r) {
    r.Field("partciles", partciles);
}

std::string BloodPartcilesObject::GetRandomTemplate(Random& random) const {
    if (partciles.empty()) return {};
    // Relies on Range excluding its upper bound: three templates need an index from 0 to 2.
    return partciles[static_cast<size_t>(random.Range(0, static_cast<int>(partciles.size())))];
}

std::shared_ptr<const BloodPartcilesObject> BloodPartcilesObject::Load(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const BloodPartcilesObject>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto asset = std::make_shared<BloodPartcilesObject>();
    // A failed read is not cached, so the next call for that path tries again.
    if (!ReadRecordFile(path, *asset)) return nullptr;
    cache[path] = asset;
    return asset;
}

}  // namespace vk
