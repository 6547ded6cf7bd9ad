/*
 * Writes the number of acquired stars into a text whenever the object is enabled or Refresh is
 * called.
 */
#include "menus/TotalStarsCounter.h"

#include "levels/GameProgress.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(TotalStarsCounter);

void TotalStarsCounter::Reflect(Reflector& r) {
    r.Field("starsText", starsText);
    r.Method("Refresh", [this] { Refresh(); });
}

void TotalStarsCounter::Refresh() {
    // While quitting, or when there is no progress object, the text shows 0.
    GameProgress* progress = GameProgress::IsQuitting() ? nullptr : GameProgress::instance();
    if (Text* text = starsText.get())
        text->text = std::to_string(progress ? progress->AcquiredStarsCount() : 0);
}

}  // namespace vk
