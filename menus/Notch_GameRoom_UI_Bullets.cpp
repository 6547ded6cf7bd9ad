/*
 * Registers the shot row's adjuster as a component type.
 */
#include "menus/Notch_GameRoom_UI_Bullets.h"

#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(Notch_GameRoom_UI_Bullets);

}  // namespace vk
