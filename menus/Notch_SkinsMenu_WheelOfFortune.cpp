/*
 * Registers the prize-wheel button's adjuster as a component type.
 */
#include "menus/Notch_SkinsMenu_WheelOfFortune.h"

#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(Notch_SkinsMenu_WheelOfFortune);

}  // namespace vk
