#pragma once
// An on/off switch: a click flips isOn, shows or hides `graphic` (the check mark) and raises
// onValueChanged with the new value as a bool argument.
#include "platform/core/EventList.h"
#include "platform/ui/Selectable.h"

namespace vk {

class Toggle : public Selectable {
    VK_COMPONENT(Toggle)
public:
    bool isOn = true;
    Ref<Graphic> graphic;
    EventList onValueChanged;

    // Sets the value; raises onValueChanged only when it changes and `notify` is true.
    void SetIsOn(bool value, bool notify = true);

    void Start() override;
    void OnPointerClick(const PointerEvent& e) override;
    void Reflect(Reflector& r) override;

private:
    void ShowGraphic();
};

}  // namespace vk
