#pragma once
// One entry of the skin catalogue: a body (an atlas with "body", "arm" and "main_panel") or a gun
// (one sprite), its grade, its set and whether the player owns it from the start.
#include <cstdint>
#include <string>

#include "profile/SkinKeyValuePair.h"

namespace vk {

class Reflector;
class SetData;

enum class SkinGrade : std::int32_t { COMMON = 0, SILVER = 1, GOLDEN = 2 };

enum class SkinState : std::int32_t { DEFAULT = 0, OWNED = 1, EQUIPED = 2, LOCKED = 3 };

class SkinData {
public:
    std::string name;  // "skin_007_body", "skin_007_gun"
    SkinPartType type = SkinPartType::Body;
    std::string assetObject;  // the atlas of a body, the sprite of a gun
    std::string previewImage;
    SkinGrade skinGrade = SkinGrade::COMMON;
    std::string setName;     // the catalogue's name of its set, "" for none
    SetData* set = nullptr;  // resolved when the catalogue is loaded
    bool isDefault = false;
    bool isUnlocked = false;  // owned; run time only

    void Reflect(Reflector& r);
};

const char* SkinPartTypeName(SkinPartType type);

}  // namespace vk
