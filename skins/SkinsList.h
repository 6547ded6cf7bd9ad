#pragma once
// The skin catalogue, a data asset ("SkinsList"): the skins in catalogue order and the sets.
#include <memory>
#include <string>
#include <vector>

#include "skins/SetData.h"
#include "skins/SkinData.h"

namespace vk {

class SkinsList {
public:
    std::vector<SkinData> skins;
    std::vector<SetData> sets;

    SetData* FindSet(const std::string& name);
    void Reflect(Reflector& r);

    // Null (logged) when the asset is missing or malformed. Entries without a name, with a type
    // other than a body or a gun, or naming an unknown set are logged; a bad set name is dropped.
    static std::unique_ptr<SkinsList> Load(const std::string& resourcePath = "SkinsList");
};

}  // namespace vk
