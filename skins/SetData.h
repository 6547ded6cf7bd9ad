#pragma once
// A named group of skins sold together; the price falls as the player owns more of its members.
#include <string>
#include <utility>
#include <vector>

namespace vk {

class Reflector;
class SkinData;

class SetData {
public:
    std::string name;
    std::vector<int> prices;  // by the number of members already owned
    std::string previewImage;
    std::vector<SkinData*> skinsData;  // filled when the catalogue is loaded

    // (owned members, members)
    std::pair<int, int> GetUnlockedData() const;
    bool IsUnlocked() const;
    // Every member is equipped (asks the skins manager).
    bool IsEquipped() const;
    // prices[owned members]; 0 without members, and 0 once every priced step is owned.
    int GetActualPrice() const;
    void AddSkin(SkinData* skin);

    void Reflect(Reflector& r);
};

}  // namespace vk
