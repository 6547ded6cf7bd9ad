/*
 * Registers Notch_IAPPanel_CloseButton as a component type; no logic lives here.
 */
#include "menus/Notch_IAPPanel_CloseButton.h"

#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(Notch_IAPPanel_CloseButton);

}  // namespace vk
