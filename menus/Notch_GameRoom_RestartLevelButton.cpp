/*
 * Registers the restart button's adjuster as a component type.
 */
#include "menus/Notch_GameRoom_RestartLevelButton.h"

#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(Notch_GameRoom_RestartLevelButton);

}  // namespace vk
