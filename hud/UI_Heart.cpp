/*
 * Spends a heart; the flag is set even when no picture is assigned, so the row's count still
 * drops.
 */
#include "hud/UI_Heart.h"

#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_Heart);

void UI_Heart::Reflect(Reflector& r) {
    r.Field("heartImage", heartImage);
}

void UI_Heart::UseHeart() {
    if (heartImage) heartImage->SetEnabled(false);
    used = true;
}

}  // namespace vk
