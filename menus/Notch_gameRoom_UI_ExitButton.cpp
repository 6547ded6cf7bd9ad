/*
 * Registers the game room exit button's adjuster as a component type.
 */
#include "menus/Notch_gameRoom_UI_ExitButton.h"

#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(Notch_gameRoom_UI_ExitButton);

}  // namespace vk
