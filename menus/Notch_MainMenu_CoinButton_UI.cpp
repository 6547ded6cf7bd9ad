/*
 * Registers the main menu coin counter's adjuster as a component type.
 */
#include "menus/Notch_MainMenu_CoinButton_UI.h"

#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(Notch_MainMenu_CoinButton_UI);

}  // namespace vk
