/*
 * Registers the level picker back button's adjuster as a component type.
 */
#include "menus/Notch_LevelPicker_UI_BackButton.h"

#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(Notch_LevelPicker_UI_BackButton);

}  // namespace vk
