/*
 * Registers the main menu stars counter's adjuster as a component type.
 */
#include "menus/Notch_MainMenu_StarsCounter.h"

#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(Notch_MainMenu_StarsCounter);

}  // namespace vk
