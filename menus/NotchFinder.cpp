/*
 * Compares heights only, so insets at the sides do not count.
 */
#include "menus/NotchFinder.h"

#include "platform/core/Screen.h"

namespace vk {

bool NotchFinder::IsNotch() {
    return Screen::safeArea().height < static_cast<float>(Screen::height());
}

}  // namespace vk
