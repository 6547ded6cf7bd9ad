/*
 * Registers the main menu logo's adjuster as a component type.
 */
#include "menus/Notch_MainMenu_Logo_UI.h"

#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(Notch_MainMenu_Logo_UI);

}  // namespace vk
