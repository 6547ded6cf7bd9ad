#pragma once
// A menu page that slides in sideways: SlideIn brings scalableContent to x = 0, SlideOut pushes it
// one page width out (to the left when the page came from the left) and then closes the panel.
// onOpen and onClose are wired in the template.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace vk {

class RectTransform;

class MenuPanelAnimation : public Component {
    VK_COMPONENT(MenuPanelAnimation)
public:
    static constexpr float kSlideTime = 1.0f;
    static constexpr float kSlideDelay = 0.1f;

    Ref<RectTransform> scalableContent;
    bool slidesInFromLeft = false;
    bool destroyAfterClose = false;
    EventList onOpen;
    EventList onClose;
    float slideDirection = 1.0f;  // -1 from the left, +1 otherwise; set on the first frame

    void Start() override;
    void Reflect(Reflector& r) override;

    void SlideIn();
    void SlideOut();
    void ClosePanel();

private:
    void SlideTo(float x, bool closeAfter);
};

}  // namespace vk
