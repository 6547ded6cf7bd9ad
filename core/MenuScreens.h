#pragma once
// The screens a button in one folder opens while the screen itself lives in a folder above it
// (the shop, the skins menu, the prize wheel, the daily bonus, the level picker). The screen's folder
// registers how to open it once, at start-up; a button asks Has() to decide whether to show
// itself at all (a button for a screen that is not there is hidden, not dead) and Open() when
// pressed.
//
//   // store/ShopPanel.cpp
//   static const bool registered = MenuScreens::Register(MenuScreen::Shop, [] { ShopPanel::Open(); });
//   // menus/MainMenuController.cpp
//   shopButton->SetActive(MenuScreens::Has(MenuScreen::Shop));
//   ... on press: MenuScreens::Open(MenuScreen::Shop);
#include <functional>

namespace vk {

enum class MenuScreen { Shop, SkinsMenu, PrizeWheel, DailyBonus, LevelPicker };

class MenuScreens {
public:
    using Opener = std::function<void()>;
    // Replaces an earlier opener of the same screen. Returns true so it can initialise a static.
    static bool Register(MenuScreen screen, Opener open);
    // Puts `open` (empty: none) in place of the screen's opener and returns the one it replaced,
    // so a caller can put it back.
    static Opener Replace(MenuScreen screen, Opener open);
    static bool Has(MenuScreen screen);
    // Opens the screen; false (and nothing happens) when no folder registered it.
    static bool Open(MenuScreen screen);
};

}  // namespace vk
