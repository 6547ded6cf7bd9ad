/*
 * Turns a pointer release or a direct call into the button's events. Both routes meet in Click,
 * which plays the sound before the listeners run.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/UISystem.h"

namespace vk {

VK_REGISTER_COMPONENT(Button);

void Button::Click() {
    // Checked here as well because callers can come without a pointer; such a call on a disabled
    // button does nothing, not even onDisabledClick.
    if (!IsInteractable()) return;
    if (!clickSound.empty())
        if (auto& play = UISystem::Of(gameObject().runtime()).clickSoundPlayer) play(clickSound);
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable())
        Click();
    else
        onDisabledClick.Invoke();
}

void Button::Reflect(Reflector& r) {
    ReflectSelectable(r);
    r.Field("clickSound", clickSound);
    r.Field("onClick", onClick);
    r.Field("onDisabledClick", onDisabledClick);
    r.Method("Click", [this] { Click(); });
}

}  // namespace vk
