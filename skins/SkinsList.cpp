/*
 * Reads the catalogue file and then links each skin to its set by name. Faulty entries are logged
 * but stay in the list.
 */
#include "skins/SkinsList.h"

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/JsonRecord.h"

namespace vk {

void SkinsList::Reflect(Reflector& r) {
    r.Field("sets", sets);
    r.Field("skins", skins);
}

SetData* SkinsList::FindSet(const std::string& name) {
    // The first of several sets with the same name wins.
    for (SetData& set : sets)
        if (set.name == name) return &set;
    return nullptr;
}

std::unique_ptr<SkinsList> SkinsList::Load(const std::string& path) {
    auto list = std::make_unique<SkinsList>();
    if (!ReadRecordFile(path, *list)) return nullptr;
    for (SkinData& skin : list->skins) {
        if (skin.name.empty()) Log::Error(path + ": a skin without a name");
        if (skin.type != SkinPartType::Body && skin.type != SkinPartType::Gun)
            Log::Error(path + ": " + skin.name + " is neither a body nor a gun");
        if (skin.setName.empty()) continue;
        // This points into the list's own `sets` vector, so adding or removing sets afterwards
        // would leave the skins with dangling pointers.
        skin.set = list->FindSet(skin.setName);
        if (!skin.set) Log::Error(path + ": " + skin.name + " names an unknown set " + skin.setName);
    }
    return list;
}

}  // namespace vk
