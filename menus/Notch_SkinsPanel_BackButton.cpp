/*
 * Registers the skins panel back button's adjuster as a component type.
 */
#include "menus/Notch_SkinsPanel_BackButton.h"

#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(Notch_SkinsPanel_BackButton);

}  // namespace vk
