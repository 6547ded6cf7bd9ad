#pragma once
// Every string id the game's code asks the language tables for. Each of the nine tables defines
// exactly these sections plus the ones templates name (GetTranslatedText and its siblings) and the
// world tables' worldName keys; a test holds the tables to that. Add an id here and to all nine
// tables together, and only once a screen really shows it.
//
// Code uses the constants (StringIds::LevelInfo_Level); a template names the id in the
// sectionName of its GetTranslatedText. Which look-up an id needs:
//   WorldBegin_Level ends in "^" (the world number follows it): GetStringWithSpaces.
//   LevelInfo_Level holds "{0}" for the level number inside its world; the screen replaces it.
//   The rest carry no markers; any look-up serves. Titles sit on one line of their banner, so
//   their translations are kept short.
//   WinPanel_Stars1..3 title the win panel of one, two and three stars.
//   Ads_CloseIn and Ads_RewardIn hold "{0}" for the seconds left; Store_Coins for the amount;
//   DailyBonusPanel_Day for the day of the streak. Shop_Price is what a shop tile shows while
//   the store has no price (named by the tiles' DefaultPriceSection). Options_Restore takes the
//   place of Options_OurGames on iOS.
#include <array>
#include <string_view>

#define VK_STRING_IDS(X)          \
    X(Loading_Text)               \
    X(MainMenu_Play)              \
    X(WorldBegin_Level)           \
    X(LevelInfo_Level)            \
    X(LevelInfo_BonusLevel)       \
    X(Common_OK)                  \
    X(WinPanel_LevelComplete)     \
    X(WinPanel_Stars1)            \
    X(WinPanel_Stars2)            \
    X(WinPanel_Stars3)            \
    X(LosePanel_LevelFailed)      \
    X(LosePanel_OutOfAmmo)        \
    X(LosePanel_HostageKilled)    \
    X(skipWheelButtonText)        \
    X(Skin_Owned_Text)            \
    X(Skin_Locked_Text)           \
    X(Ads_CardWorld_Title)        \
    X(Ads_CardWorld_Body)         \
    X(Ads_CardRocket_Title)       \
    X(Ads_CardRocket_Body)        \
    X(Ads_CloseIn)                \
    X(Ads_RewardIn)               \
    X(Ads_RewardEarned)           \
    X(Store_NoAds)                \
    X(Store_NoAdsBody)            \
    X(Store_Coins)                \
    X(Store_CoinsBody)            \
    X(Store_Processing)           \
    X(Store_Done)                 \
    X(Store_Failed)               \
    X(DailyBonusPanel_Day)        \
    X(DailyBonusPanel_Hint)       \
    X(DailyBonusPanel_MissedHint) \
    X(DailyBonusPanel_NewSkin)    \
    X(DailyBonusPanel_Duplicate)  \
    X(Notice_SaveFailed)          \
    X(Notice_LevelUnloadable)     \
    X(Shop_Price)                 \
    X(Option_Title)               \
    X(Options_Privacy)            \
    X(Options_RateApp)            \
    X(Options_Restore)            \
    X(Options_OurGames)

namespace vk::StringIds {

#define VK_STRING_ID_CONSTANT(id) inline constexpr const char* id = #id;
VK_STRING_IDS(VK_STRING_ID_CONSTANT)
#undef VK_STRING_ID_CONSTANT

#define VK_STRING_ID_ENTRY(id) std::string_view(#id),
inline constexpr std::array kAll = {VK_STRING_IDS(VK_STRING_ID_ENTRY)};
#undef VK_STRING_ID_ENTRY

}  // namespace vk::StringIds
