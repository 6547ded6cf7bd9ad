#include "enemies/BloodPartcilesObject.h"

#include <map>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "platform/data/JsonRecord.h"

namespace vk {

void BloodPartcilesObject::Reflect(Reflector& r) {
    r.Field("partciles", partciles);
}

std::string BloodPartcilesObject::GetRandomTemplate(Random& random) const {
    if (partciles.empty()) return {};
    return partciles[static_cast<size_t>(random.Range(0, static_cast<int>(partciles.size())))];
}

std::shared_ptr<const BloodPartcilesObject> BloodPartcilesObject::Load(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const BloodPartcilesObject>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const BloodPartcilesObject> result;
    if (auto text = Resources::LoadText(path)) {
        auto json = OrderedJson::parse(*text, nullptr, false, true);
        if (json.is_object()) {
            auto asset = std::make_shared<BloodPartcilesObject>();
            JsonReader reader(json, path);
            asset->Reflect(reader);
            result = asset;
        } else {
            Log::Error(path + ": not a JSON object");
        }
    }
    if (result) cache[path] = result;
    return result;
}

}  // namespace vk
