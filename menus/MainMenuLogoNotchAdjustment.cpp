/*
 * Only registers the component; its behaviour is the header's override.
 */
#include "menus/MainMenuLogoNotchAdjustment.h"

#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(MainMenuLogoNotchAdjustment);

}  // namespace vk
