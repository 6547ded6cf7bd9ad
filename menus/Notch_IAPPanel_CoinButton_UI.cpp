/*
 * Registers the shop coin counter's adjuster as a component type.
 */
#include "menus/Notch_IAPPanel_CoinButton_UI.h"

#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(Notch_IAPPanel_CoinButton_UI);

}  // namespace vk
