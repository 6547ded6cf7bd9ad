/*
 * Works out a graphic's final colour and finds the RectTransform it draws in, adding one when the
 * object has none; the canvas is reached through that rectangle.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/RectTransform.h"

namespace vk {

Color Graphic::DrawColor(float alpha) const {
    Color c = color * stateTint_;
    c.a *= alpha;
    return c;
}

RectTransform* Graphic::rectTransform() {
    // A destroyed component is looked up again, so the cached pointer is not used past its life.
    if (!rect_ || rect_->isDestroyed()) {
        rect_ = gameObject().GetComponent<RectTransform>();
        if (!rect_) rect_ = gameObject().AddComponent<RectTransform>();
    }
    return rect_;
}

Canvas* Graphic::canvas() {
    return rectTransform()->canvas();
}

void Graphic::Awake() {
    rectTransform();
}

void Graphic::ReflectGraphic(Reflector& r) {
    r.Field("color", color);
    r.Field("raycastTarget", raycastTarget);
}

}  // namespace vk
