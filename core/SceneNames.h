#pragma once
// The game's scenes, by the names their files have under assets/Scenes/.
namespace vk::scenes {

inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kGameRoom = "GameRoom";
inline constexpr const char* kBonusGameRoom = "BonusGameRoom";

}  // namespace vk::scenes
