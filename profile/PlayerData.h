#pragma once
// Everything the game remembers about the player except level progress: the profile record. The
// field order is the file format.
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "platform/core/Reflect.h"
#include "profile/AchievementSaveData.h"
#include "profile/DailyBonusSaveData.h"
#include "profile/LootBoxSaveData.h"
#include "profile/SerializableTimeSpan.h"
#include "profile/SkinKeyValuePair.h"
#include "profile/VisitedBonusLevels.h"

namespace vk {

struct PlayerData {
    bool music = true;
    bool sound = true;
    int displayedInterstitialAdsNumber = 0;
    int watchedV4VCAdsNumber = 0;  // reserved
    int completedGamesNumber = 0;
    int gameRestarts = 0;
    int gameRuns = 0;
    int levelsCompleted = 0;
    bool gameRated = false;
    bool adsDisabled_IAP = false;
    bool allLevelsUnlocked_IAP = false;  // reserved
    int money = 500;
    int gems = 30;
    std::string playerName;  // reserved
    std::string userId;      // reserved
    std::string saveDate;
    bool RODOAccepted = false;
    bool showNewTagOnKillingSpreeGameMode = true;  // reserved
    bool showNewTagOnBombsGameMode = true;         // reserved
    int displayedAdsDiscounts = 0;
    SerializableTimeSpan totalPlayTime;
    std::vector<AchievementSaveData> achievements;
    LootBoxesInInventory lootBoxesInInventory;
    LootBoxesOpenCounter lootBoxesOpenCounter;
    std::vector<std::string> unlockedSkinsNames;
    std::vector<SkinKeyValuePair> equippedSkins;
    DailyBonusSaveData dailyBonusSaveData;
    std::vector<VisitedBonusLevels> visitedBonusLevels;

    // Appends `id` to the mode's entry (made at the end when missing); duplicates are kept.
    void AddVisitedBonusLevel(GameMode gameMode, int id);

    void Reflect(Reflector& r);
};

}  // namespace vk
