#pragma once
// Every string id the game's code asks the language tables for. Each of the nine tables defines
// exactly these sections plus the ones templates name (GetTranslatedText and its siblings) and the
// world tables' worldName keys; a test holds the tables to that. Add an id here and to all nine
// tables together, and only once a screen really shows it.
//
// Code uses the constants (StringIds::LevelInfo_Level). Which look-up an id needs:
//   WorldBegin_Level ends in "^" (the world number follows it): GetStringWithSpaces.
//   LevelInfo_BonusHint, WinPanel_LevelComplete, WinPanel_BonusComplete, LosePanel_OutOfAmmo and
//   LosePanel_HostageKilled break their line with "#": GetStringWithNewLines (the default of
//   GetTranslatedText).
//   LevelInfo_Level holds "{0}" for the level number; the screen replaces it.
//   The rest carry no markers; any look-up serves.
#include <array>
#include <string_view>

#define VK_STRING_IDS(X)        \
    X(Loading_Text)             \
    X(MainMenu_Play)            \
    X(WorldBegin_Level)         \
    X(LevelInfo_Level)          \
    X(LevelInfo_BonusLevel)     \
    X(LevelInfo_BonusHint)      \
    X(WinPanel_LevelComplete)   \
    X(WinPanel_BonusComplete)   \
    X(WinPanel_ThreeStars)      \
    X(WinPanel_TripleCoins)     \
    X(WinPanel_SpinWheel)       \
    X(LosePanel_OutOfAmmo)      \
    X(LosePanel_HostageKilled)  \
    X(LosePanel_TryAgain)       \
    X(LosePanel_Skip)           \
    X(Common_Next)              \
    X(Common_Restart)           \
    X(Common_Continue)          \
    X(Common_OK)

namespace vk::StringIds {

#define VK_STRING_ID_CONSTANT(id) inline constexpr const char* id = #id;
VK_STRING_IDS(VK_STRING_ID_CONSTANT)
#undef VK_STRING_ID_CONSTANT

#define VK_STRING_ID_ENTRY(id) std::string_view(#id),
inline constexpr std::array kAll = {VK_STRING_IDS(VK_STRING_ID_ENTRY)};
#undef VK_STRING_ID_ENTRY

}  // namespace vk::StringIds
