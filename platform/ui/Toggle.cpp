/*
 * Flips a boolean on click, mirrors it in the enabled state of a graphic and tells listeners.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Graphic.h"

namespace vk {

VK_REGISTER_COMPONENT(Toggle);

void Toggle::SetIsOn(bool value, bool notify) {
    const bool changed = value != isOn;
    isOn = value;
    // Runs even when the value is unchanged, and before the event, so listeners find isOn and the
    // graphic already updated.
    ShowGraphic();
    if (changed && notify) onValueChanged.Invoke(EventArg::Bool(isOn));
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

// Matches the graphic to the initial isOn without raising the event.
void Toggle::Start() {
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Reflect(Reflector& r) {
    ReflectSelectable(r);
    r.Field("isOn", isOn);
    r.Field("graphic", graphic);
    r.Field("onValueChanged", onValueChanged);
    r.Method("SetIsOn", [this](const EventArg& a) { SetIsOn(a.AsBool()); });
}

}  // namespace vk
