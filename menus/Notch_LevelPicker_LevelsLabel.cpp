/*
 * Registers the level picker title's adjuster as a component type.
 */
#include "menus/Notch_LevelPicker_LevelsLabel.h"

#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(Notch_LevelPicker_LevelsLabel);

}  // namespace vk
