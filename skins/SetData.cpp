/*
 * Answers how much of a skin set is owned, whether it is worn and what it costs next, by counting
 * over the member pointers. Those pointers are not read from data: AddSkin has to supply them
 * first, and the skins belong to the catalogue.
 */
#include "skins/SetData.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "skins/SkinData.h"
#include "skins/SkinsManager.h"

namespace vk {

void SetData::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("prices", prices);
    r.Field("previewImage", previewImage);
}

std::pair<int, int> SetData::GetUnlockedData() const {
    // A null member is never owned but still counts in the total, so it keeps the set locked.
    int owned = static_cast<int>(std::count_if(skinsData.begin(), skinsData.end(),
                                               [](const SkinData* s) { return s && s->isUnlocked; }));
    return {owned, static_cast<int>(skinsData.size())};
}

bool SetData::IsUnlocked() const {
    auto [owned, all] = GetUnlockedData();
    // A set without members gives 0 == 0 and so counts as unlocked.
    return owned == all;
}

bool SetData::IsEquipped() const {
    if (SkinsManager::IsQuitting()) return false;
    SkinsManager* manager = SkinsManager::instance();
    if (!manager) return false;
    // The manager holds one skin per part type, so a set with two guns can never pass.
    return std::all_of(skinsData.begin(), skinsData.end(),
                       [manager](const SkinData* s) { return s && manager->IsEquipped(s); });
}

int SetData::GetActualPrice() const {
    if (skinsData.empty()) return 0;
    const int owned = GetUnlockedData().first;
    // A fully owned set has no step left to pay for.
    if (owned < 0 || owned >= static_cast<int>(prices.size())) return 0;
    // With prices {300, 200}, owning none costs 300, owning one costs 200, and owning both gives 0
    // through the check above.
    return prices[static_cast<size_t>(owned)];
}

void SetData::AddSkin(SkinData* skin) {
    if (skin && std::find(skinsData.begin(), skinsData.end(), skin) == skinsData.end())
        skinsData.push_back(skin);
}

}  // namespace vk
