/*
 * Only registers the component; the shift itself is written inline in the header.
 */
#include "menus/SkinsPanelCloseButtonNotchAdjustment.h"

#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(SkinsPanelCloseButtonNotchAdjustment);

}  // namespace vk
