/*
 * Switches on the strip image, when one is assigned, and then leaves the move to the base class.
 */
#include "menus/LevelPickerNotchAdjustment.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(LevelPickerNotchAdjustment);

// Find must return a row for this type name, since its result is dereferenced at once.
LevelPickerNotchAdjustment::LevelPickerNotchAdjustment() : NotchAdjuster(*Find(kTypeName)) {}

void LevelPickerNotchAdjustment::Reflect(Reflector& r) {
    r.Field("notchAdjustmentImage", notchAdjustmentImage);
}

void LevelPickerNotchAdjustment::Adjust(RectTransform& rect) {
    if (GameObject* image = notchAdjustmentImage.get()) image->SetActive(true);
    NotchAdjuster::Adjust(rect);
}

}  // namespace vk
