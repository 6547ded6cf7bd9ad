/*
 * Moves the page's content with a delayed tween and raises the template's events around it.
 * SlideIn raises onOpen before moving, while SlideOut raises onClose through ClosePanel once its
 * tween completes. Calling ClosePanel directly skips the slide.
 */
#include "menus/MenuPanelAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(MenuPanelAnimation);

void MenuPanelAnimation::Reflect(Reflector& r) {
    r.Field("scalableContent", scalableContent);
    r.Field("slidesInFromLeft", slidesInFromLeft);
    r.Field("destroyAfterClose", destroyAfterClose);
    r.Field("onOpen", onOpen);
    r.Field("onClose", onClose);
    r.Method("SlideIn", [this] { SlideIn(); });
    r.Method("SlideOut", [this] { SlideOut(); });
    r.Method("ClosePanel", [this] { ClosePanel(); });
}

void MenuPanelAnimation::Start() {
    slideDirection = slidesInFromLeft ? -1.0f : 1.0f;
}

void MenuPanelAnimation::SlideIn() {
    onOpen.Invoke();
    SlideTo(0.0f, false);
}

void MenuPanelAnimation::SlideOut() {
    RectTransform* own = gameObject().GetComponent<RectTransform>();
    float width = own ? own->rect().width : 0.0f;
    // A 1080-wide page from the left goes to x = -1080, any other to 1080. Without a RectTransform
    // the target is 0, and the panel still closes afterwards.
    SlideTo(width * slideDirection, true);
}

void MenuPanelAnimation::SlideTo(float x, bool closeAfter) {
    // The callbacks hold a Ref instead of this, so each can check that the panel still exists when
    // it runs.
    Ref<MenuPanelAnimation> me = SelfRef<MenuPanelAnimation>();
    auto tween = Tween::To<float>(
                     &gameObject(),
                     [me] {
                         RectTransform* content = me ? me->scalableContent.get() : nullptr;
                         return content ? content->anchoredPosition().x : 0.0f;
                     },
                     [me](float value) {
                         RectTransform* content = me ? me->scalableContent.get() : nullptr;
                         // The current y is read back on each step, so only x is animated.
                         if (content) content->SetAnchoredPosition({value, content->anchoredPosition().y});
                     },
                     x, kSlideTime)
                     .SetDelay(kSlideDelay)
                     .SetEase(Ease::OutExpo);
    if (closeAfter)
        tween.OnComplete([me] {
            if (me) me->ClosePanel();
        });
}

void MenuPanelAnimation::ClosePanel() {
    // onClose runs before the destroy request, while its handlers can still use the panel.
    onClose.Invoke();
    if (destroyAfterClose) Destroy(&gameObject());
}

}  // namespace vk
