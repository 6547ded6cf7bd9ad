#pragma once
// Every string id the game asks the language tables for; each of the nine tables defines exactly
// these sections. Code uses the constants (StringIds::Option_Title); the world names are asked for
// through the world tables' worldName keys. Add an id here and to all nine tables together.
//
// Markers the ids need: WorldBegin_Level ends with "^" (the world number follows it, so fetch it
// with GetStringWithSpaces); LevelPicker_MoreLevelsSoon and RateApp_Message break lines with "#"
// (GetStringWithNewLines, the default of GetTranslatedText). "{0}" is filled by the caller.
#include <array>
#include <string_view>

#define VK_STRING_IDS(X)         \
    X(Loading_Text)              \
    X(world_1_name)              \
    X(world_2_name)              \
    X(world_3_name)              \
    X(world_4_name)              \
    X(world_5_name)              \
    X(world_6_name)              \
    X(world_rocket_1_name)       \
    X(world_rocket_2_name)       \
    X(world_rocket_3_name)       \
    X(MainMenu_Play)             \
    X(MainMenu_Levels)           \
    X(MainMenu_Options)          \
    X(MainMenu_Shop)             \
    X(MainMenu_Skins)            \
    X(MainMenu_PrizeWheel)       \
    X(MainMenu_DailyBonus)       \
    X(MainMenu_Trophies)         \
    X(MainMenu_ModeStandard)     \
    X(MainMenu_ModeRocket)       \
    X(MainMenu_ComingSoon)       \
    X(ModeUnlocked_Title)        \
    X(ModeUnlocked_Go)           \
    X(LevelPicker_Title)         \
    X(LevelPicker_StarsToUnlock) \
    X(LevelPicker_Unlock)        \
    X(LevelPicker_MoreLevelsSoon) \
    X(LevelInfo_Level)           \
    X(LevelInfo_Shots)           \
    X(LevelInfo_GoldShots)       \
    X(LevelInfo_BonusLevel)      \
    X(LevelInfo_BonusHint)       \
    X(WinPanel_LevelComplete)    \
    X(WinPanel_BonusComplete)    \
    X(WinPanel_TripleCoins)      \
    X(WinPanel_ThreeStars)       \
    X(WinPanel_SpinWheel)        \
    X(LosePanel_LevelFailed)     \
    X(LosePanel_OutOfAmmo)       \
    X(LosePanel_HostageKilled)   \
    X(LosePanel_Skip)            \
    X(WorldBegin_Level)          \
    X(Option_Title)              \
    X(Options_Sound)             \
    X(Options_Music)             \
    X(Options_Privacy)           \
    X(Options_RateApp)           \
    X(Options_Restore)           \
    X(Options_OurGames)          \
    X(RateApp_Title)             \
    X(RateApp_Message)           \
    X(RateApp_RateUs)            \
    X(RateApp_Later)             \
    X(Common_Restart)            \
    X(Common_Exit)               \
    X(Common_Next)               \
    X(Common_Continue)           \
    X(Common_OK)                 \
    X(Common_Cancel)             \
    X(Common_Close)              \
    X(Common_Yes)                \
    X(Common_No)                 \
    X(Common_Free)               \
    X(Common_WatchAd)            \
    X(Common_Coins)              \
    X(Common_Gems)

namespace vk::StringIds {

#define VK_STRING_ID_CONSTANT(id) inline constexpr const char* id = #id;
VK_STRING_IDS(VK_STRING_ID_CONSTANT)
#undef VK_STRING_ID_CONSTANT

#define VK_STRING_ID_ENTRY(id) std::string_view(#id),
inline constexpr std::array kAll = {VK_STRING_IDS(VK_STRING_ID_ENTRY)};
#undef VK_STRING_ID_ENTRY

}  // namespace vk::StringIds
