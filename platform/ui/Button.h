#pragma once
// A pressable widget: a press that is released over the button fires onClick (the entries wired in
// scene data, then code listeners) once, if the button is interactable at release. A release
// elsewhere, or a drag taken over by a scroll view, does not fire. clickSound, when set, is handed to
// UISystem::clickSoundPlayer just before the listeners run. The same release over a button that is
// not interactable fires onDisabledClick instead, so a locked item can answer the press.
#include <string>

#include "platform/core/EventList.h"
#include "platform/ui/Selectable.h"

namespace vk {

class Button : public Selectable {
    VK_COMPONENT(Button)
public:
    EventList onClick;
    EventList onDisabledClick;
    std::string clickSound;

    // What a click does, without the pointer (keyboard shortcuts, tests of screens).
    void Click();

    void OnPointerClick(const PointerEvent& e) override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
