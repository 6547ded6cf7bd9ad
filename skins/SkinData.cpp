/*
 * Maps a catalogue entry's stored fields to its members and gives part types a printable name for
 * log messages.
 */
#include "skins/SkinData.h"

#include "platform/core/Reflect.h"

namespace vk {

void SkinData::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("type", type);
    r.Field("assetObject", assetObject);
    r.Field("previewImage", previewImage);
    r.Field("skinGrade", skinGrade);
    // The stored key "set" fills the name only; the pointer of that name is resolved after
    // loading.
    r.Field("set", setName);
    r.Field("isDefault", isDefault);
}

const char* SkinPartTypeName(SkinPartType type) {
    switch (type) {
        case SkinPartType::Body:
            return "Body";
        case SkinPartType::Gun:
            return "Gun";
        case SkinPartType::Set:
            return "Set";
    }
    return "Unknown";
}

}  // namespace vk
