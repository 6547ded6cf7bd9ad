/*
 * Loads the tile picture settings from JSON once per path and looks them up by part type. Get
 * calls Load on the first request for a path, and Load has the records copied into the map that
 * GetSettingsForType reads.
 */
#include "rewards/SkinButtonPreviewSettings.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "platform/data/JsonRecord.h"

namespace vk {

void SkinButtonSettings::Reflect(Reflector& r) {
    r.Field("type", type);
    r.Field("offset", offset);
    r.Field("scale", scale);
    r.Field("rotation", rotation);
}

void SkinButtonPreviewSettings::Reflect(Reflector& r) {
    r.Field("settings", settings);
}

SkinButtonPreviewSettings SkinButtonPreviewSettings::Load(const std::string& path) {
    SkinButtonPreviewSettings loaded;
    auto text = Resources::LoadText(path);
    std::string error;
    if (!text) {
        Log::Warning(path + " is missing; skin tiles show their pictures as drawn");
    } else if (!FromJson(*text, loaded, &error, path)) {
        Log::Warning(error + "; skin tiles show their pictures as drawn");
        // A failed read may have filled part of the list, so it is emptied before the map is
        // built.
        loaded.settings.clear();
    }
    loaded.BuildMap();
    return loaded;
}

const SkinButtonPreviewSettings& SkinButtonPreviewSettings::Get(const std::string& path) {
    static std::map<std::string, SkinButtonPreviewSettings> loaded;
    auto it = loaded.find(path);
    // A failed load is kept too, so its warning is not repeated on later requests through Get.
    // std::map does not move its entries, so references handed out earlier stay valid.
    if (it == loaded.end()) it = loaded.emplace(path, Load(path)).first;
    return it->second;
}

void SkinButtonPreviewSettings::BuildMap() {
    byType_.clear();
    for (const SkinButtonSettings& s : settings)
        if (!byType_.emplace(s.type, s).second)
            Log::Warning("SkinButtonPreviewSettings: a second record for one part type is ignored");
}

const SkinButtonSettings* SkinButtonPreviewSettings::GetSettingsForType(SkinPartType type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : &it->second;
}

}  // namespace vk
