/*
 * Registers the component; its behaviour is the Adjust override in the class.
 */
#include "menus/WorldBeginNotchAdjustment.h"

#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(WorldBeginNotchAdjustment);

}  // namespace vk
