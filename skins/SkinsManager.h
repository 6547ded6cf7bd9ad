#pragma once
// The skin catalogue for the whole run: which skins the player owns and which are equipped.
// Loads once (after the profile) and writes every change that must survive to the profile at once.
//
//   SkinsManager* skins = SkinsManager::instance();
//   if (SkinData* gun = skins->GetSkinData("skin_007_gun")) skins->EquipSkin(gun);
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "core/Subject.h"
#include "skins/SkinsList.h"

namespace vk {

class SkinsManager : public Singleton<SkinsManager> {
    VK_COMPONENT(SkinsManager)
public:
    // Static so screens can listen before the manager exists.
    static inline thread_local Observable::Subject<SkinData*> OnSkinEquipped;

    std::string skinsListPath = "SkinsList";
    std::unique_ptr<SkinsList> skinsList;
    std::vector<SkinData>* skins = nullptr;
    // The equipped skin of every part type, in the order the types were first equipped.
    std::vector<std::pair<SkinPartType, SkinData*>> currentSkinSet;

    void Awake() override;
    // Reads the catalogue and the profile again (tests, a profile replaced from the cloud).
    void Reload();

    SkinData* GetSkinData(const std::string& skinName);
    bool SkinExists(const std::string& name);
    // False (logged) for a name that is not in the catalogue.
    bool IsUnlocked(const std::string& name);
    void UnlockSkin(const std::string& skinName);
    void UnlockSkin(SkinData* skinData, bool save);
    void EquipSkin(SkinData* skinData);
    bool IsEquipped(const SkinData* skinData) const;
    // The equipped skin of one part type, or null.
    SkinData* CurrentSkin(SkinPartType type) const;
    // Part types in ascending order, each with its skins in catalogue order; new on every call.
    std::map<SkinPartType, std::vector<SkinData*>> GetSkinsSplitedByType();
    const std::map<const SkinData*, SetData*>& GetSkinSetDictionary();
    // Each equipped skin's name followed by ";".
    std::string GetCurrentSkinsNameForAnalytics() const;
    SkinData* GetNextAchievementSkin() const { return nullptr; }

private:
    void SetCurrent(SkinPartType type, SkinData* skin);

    std::map<const SkinData*, SetData*> skinsSetDictionary_;
    bool setDictionaryBuilt_ = false;
};

}  // namespace vk
