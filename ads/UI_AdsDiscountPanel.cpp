#include "ads/UI_AdsDiscountPanel.h"

#include "core/GameActions.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_AdsDiscountPanel);

void UI_AdsDiscountPanel::ClosePanel() {
    if (isDestroyed()) return;
    GameActions::DiscountPanelClosed.Invoke();
    Runtime::Current().Destroy(&gameObject());
}

void UI_AdsDiscountPanel::Reflect(Reflector& r) {
    r.Method("ClosePanel", [this] { ClosePanel(); });
}

}  // namespace vk
