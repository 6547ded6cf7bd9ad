/*
 * Adds bonus level visits to the profile record and binds its fields to their names in the saved
 * file. Reflect is the single list of saved fields: FillRecord in SaveFileReader.h runs it with a
 * JsonReader on a fresh record, so a field left out here keeps its default after loading.
 */
#include "profile/PlayerData.h"

namespace vk {

// The first entry with the same mode takes the id. For a mode with no entry yet, adding 3 and then
// 5 leaves one entry holding 3, 5.
void PlayerData::AddVisitedBonusLevel(GameMode gameMode, int id) {
    for (auto& entry : visitedBonusLevels)
        if (entry.gameMode == gameMode) {
            entry.levelIds.push_back(id);
            return;
        }
    visitedBonusLevels.push_back({gameMode, {id}});
}

// The names are keys in existing saves, so renaming one cuts that field off from its stored value.
// Keep the calls in the order the header declares the fields.
void PlayerData::Reflect(Reflector& r) {
    r.Field("music", music);
    r.Field("sound", sound);
    r.Field("displayedInterstitialAdsNumber", displayedInterstitialAdsNumber);
    r.Field("watchedV4VCAdsNumber", watchedV4VCAdsNumber);
    r.Field("completedGamesNumber", completedGamesNumber);
    r.Field("gameRestarts", gameRestarts);
    r.Field("gameRuns", gameRuns);
    r.Field("levelsCompleted", levelsCompleted);
    r.Field("gameRated", gameRated);
    r.Field("adsDisabled_IAP", adsDisabled_IAP);
    r.Field("allLevelsUnlocked_IAP", allLevelsUnlocked_IAP);
    r.Field("money", money);
    r.Field("gems", gems);
    r.Field("playerName", playerName);
    r.Field("userId", userId);
    r.Field("saveDate", saveDate);
    r.Field("RODOAccepted", RODOAccepted);
    r.Field("showNewTagOnKillingSpreeGameMode", showNewTagOnKillingSpreeGameMode);
    r.Field("showNewTagOnBombsGameMode", showNewTagOnBombsGameMode);
    r.Field("displayedAdsDiscounts", displayedAdsDiscounts);
    r.Field("totalPlayTime", totalPlayTime);
    r.Field("achievements", achievements);
    r.Field("lootBoxesInInventory", lootBoxesInInventory);
    r.Field("lootBoxesOpenCounter", lootBoxesOpenCounter);
    r.Field("unlockedSkinsNames", unlockedSkinsNames);
    r.Field("equippedSkins", equippedSkins);
    r.Field("dailyBonusSaveData", dailyBonusSaveData);
    r.Field("visitedBonusLevels", visitedBonusLevels);
}

}  // namespace vk
