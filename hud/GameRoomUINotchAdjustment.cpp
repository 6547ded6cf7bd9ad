/*
 * Moves the lives row and the shot row down on a notched screen, each just once. A flag guards the
 * lives row, and the remembered pointer guards the shot row.
 */
#include "hud/GameRoomUINotchAdjustment.h"

#include "menus/NotchFinder.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(GameRoomUINotchAdjustment);

namespace {
void Lower(RectTransform& rect) {
    rect.SetAnchoredPosition(rect.anchoredPosition() - Vector2{0.0f, GameRoomUINotchAdjustment::kLowerBy});
}
}  // namespace

void GameRoomUINotchAdjustment::Reflect(Reflector& r) {
    r.Field("characterLifesRectTransform", characterLifesRectTransform);
}

void GameRoomUINotchAdjustment::AdjustGameRoomToNotch(RectTransform* bulletsUI) {
    // The same row handed over twice must not sink twice.
    const bool newRow = bulletsUI && bulletsUI != bulletsRectTransform.get();
    // Must follow the comparison above, or each row would look already known. The row is stored on
    // screens without a notch too.
    bulletsRectTransform = Ref<RectTransform>::From(bulletsUI);
    if (!NotchFinder::IsNotch()) return;
    if (characterLifesRectTransform && !livesAdjusted_) {
        livesAdjusted_ = true;
        Lower(*characterLifesRectTransform);
    }
    if (newRow) Lower(*bulletsUI);
}

}  // namespace vk
