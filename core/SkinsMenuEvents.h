#pragma once
// The skins menu's opened and closed events. The menu lives in a folder above the main menu's top
// bar, which shows its rewarded-advert button only while the menu is open; both meet here.
#include "core/Subject.h"

namespace vk {

struct SkinsMenuEvents {
    // Each raised once per menu: when it is created, and when it starts closing (or is destroyed
    // without having closed, as by a scene change).
    static inline thread_local Observable::Subject<> SkinsMenuOpenned;
    static inline thread_local Observable::Subject<> SkinsMenuClosed;
};

}  // namespace vk
