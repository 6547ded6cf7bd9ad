/*
 * Builds the player's skin state from the catalogue and the live profile, then keeps the two in
 * step as skins are unlocked and equipped. Skins are passed around as pointers into the catalogue
 * this object owns, and the equipped ones sit in a small list with one entry per part type. Reload
 * must run before the lookups find anything, and changes made without a live profile last only
 * until the next one.
 */
#include "skins/SkinsManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "profile/UserPreferences.h"

namespace vk {

VK_REGISTER_COMPONENT(SkinsManager);

void SkinsManager::Awake() {
    Reload();
}

void SkinsManager::Reload() {
    // Both containers hold pointers into the old catalogue, which is freed when skinsList is
    // replaced below. Pointers that callers kept from before a reload are equally dead.
    currentSkinSet.clear();
    skinsSetDictionary_.clear();
    setDictionaryBuilt_ = false;
    skinsList = SkinsList::Load(skinsListPath);
    // A failed load leaves an empty catalogue, so `skins` is non-null from here on and lookups
    // simply find nothing.
    if (!skinsList) skinsList = std::make_unique<SkinsList>();
    skins = &skinsList->skins;

    for (SkinData& skin : *skins) {
        skin.isUnlocked = false;
        if (!skin.isDefault) continue;
        skin.isUnlocked = true;
        // The first default of a type in catalogue order is worn; later defaults of that type are
        // only unlocked.
        if (!CurrentSkin(skin.type)) SetCurrent(skin.type, &skin);
    }
    const PlayerData* profile = UserPreferences::Live();
    // Runs after the defaults so that the profile's choice replaces them. The part type comes from
    // the catalogue entry, and a name no longer in the catalogue is passed over, leaving the
    // default on.
    if (profile)
        for (const SkinKeyValuePair& pair : profile->equippedSkins)
            if (SkinData* skin = GetSkinData(pair.name)) SetCurrent(skin->type, skin);
    for (SkinData& skin : *skins) {
        // Sets are linked even without a profile, since their prices and ownership counts depend
        // on their members.
        if (skin.set) skin.set->AddSkin(&skin);
        if (!profile) continue;
        const auto& owned = profile->unlockedSkinsNames;
        if (std::find(owned.begin(), owned.end(), skin.name) != owned.end()) {
            skin.isUnlocked = true;
            Log::Info("Unlocked skin: " + skin.name);
        }
    }
}

void SkinsManager::SetCurrent(SkinPartType type, SkinData* skin) {
    // Replacing in place keeps one entry per type and leaves the order of types unchanged.
    for (auto& entry : currentSkinSet)
        if (entry.first == type) {
            entry.second = skin;
            return;
        }
    currentSkinSet.emplace_back(type, skin);
}

SkinData* SkinsManager::CurrentSkin(SkinPartType type) const {
    for (const auto& entry : currentSkinSet)
        if (entry.first == type) return entry.second;
    return nullptr;
}

SkinData* SkinsManager::GetSkinData(const std::string& skinName) {
    if (!skins) return nullptr;
    for (SkinData& skin : *skins)
        if (skin.name == skinName) return &skin;
    return nullptr;
}

bool SkinsManager::SkinExists(const std::string& name) {
    return GetSkinData(name) != nullptr;
}

bool SkinsManager::IsUnlocked(const std::string& name) {
    SkinData* skin = GetSkinData(name);
    if (!skin) {
        Log::Error("No skin named " + name);
        return false;
    }
    return skin->isUnlocked;
}

void SkinsManager::UnlockSkin(const std::string& skinName) {
    SkinData* skin = GetSkinData(skinName);
    if (!skin) {
        Log::Error("No skin named " + skinName + " to unlock");
        return;
    }
    UnlockSkin(skin, true);
}

// With `save` false the profile is changed in memory only, so several skins can be unlocked and
// written once by the caller's own save.
void SkinsManager::UnlockSkin(SkinData* skinData, bool save) {
    if (!skinData) return;
    skinData->isUnlocked = true;
    if (PlayerData* profile = UserPreferences::Live()) {
        auto& owned = profile->unlockedSkinsNames;
        // The name is added only once, so unlocking an owned skin again does not lengthen the
        // profile's list.
        if (std::find(owned.begin(), owned.end(), skinData->name) == owned.end())
            owned.push_back(skinData->name);
    }
    if (save) UserPreferences::SaveLive();
}

void SkinsManager::EquipSkin(SkinData* skinData) {
    if (!skinData) return;
    SetCurrent(skinData->type, skinData);
    // Listeners run after the current set has changed, so IsEquipped already answers for the new
    // skin, but before the profile is updated and saved.
    OnSkinEquipped.Rise(skinData);
    if (PlayerData* profile = UserPreferences::Live()) {
        auto& pairs = profile->equippedSkins;
        // The profile also keeps one entry per type: equipping a second gun renames the existing
        // gun entry instead of adding another.
        auto same = std::find_if(pairs.begin(), pairs.end(),
                                 [skinData](const SkinKeyValuePair& p) { return p.type == skinData->type; });
        if (same != pairs.end())
            same->name = skinData->name;
        else
            pairs.push_back({skinData->type, skinData->name});
    }
    UserPreferences::SaveLive();
}

bool SkinsManager::IsEquipped(const SkinData* skinData) const {
    if (!skinData) return false;
    // Compares addresses, not names, so a copy of a catalogue entry never counts as equipped.
    return std::any_of(currentSkinSet.begin(), currentSkinSet.end(),
                       [skinData](const auto& entry) { return entry.second == skinData; });
}

std::map<SkinPartType, std::vector<SkinData*>> SkinsManager::GetSkinsSplitedByType() {
    std::map<SkinPartType, std::vector<SkinData*>> byType;  // ordered by the types' values
    if (skins)
        for (SkinData& skin : *skins) byType[skin.type].push_back(&skin);
    return byType;
}

const std::map<const SkinData*, SetData*>& SkinsManager::GetSkinSetDictionary() {
    // Built on first use and kept until Reload clears it. A skin without a set is still a key,
    // mapped to null.
    if (!setDictionaryBuilt_ && skins) {
        for (const SkinData& skin : *skins) skinsSetDictionary_[&skin] = skin.set;
        setDictionaryBuilt_ = true;
    }
    return skinsSetDictionary_;
}

std::string SkinsManager::GetCurrentSkinsNameForAnalytics() const {
    std::string out;
    for (const auto& entry : currentSkinSet)
        if (entry.second) out += entry.second->name + ";";
    return out;
}

}  // namespace vk
