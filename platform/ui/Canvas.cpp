/*
 * Ties a canvas object to the screen: it finds the outermost canvas above, takes the scale from
 * that one's scaler, and derives the size, screen matrix and root placement from it. Nested
 * canvases therefore share the root's scale. Enabling and disabling register the canvas with
 * UISystem and remove it again.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace vk {

VK_REGISTER_COMPONENT(Canvas);

// Looks the element up once and caches it, adding one if the object has none, and looks again if
// the cached one was destroyed. Finding it also marks this canvas as its driver.
RectTransform* Canvas::rectTransform() {
    if (!rect_ || rect_->isDestroyed()) {
        rect_ = gameObject().GetComponent<RectTransform>();
        if (!rect_) rect_ = gameObject().AddComponent<RectTransform>();
        rect_->drivingCanvas_ = this;
    }
    return rect_;
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

bool Canvas::drawsOwnLayer() const {
    return overrideSorting || isRootCanvas();
}

float Canvas::scaleFactor() {
    Canvas* root = rootCanvas();
    auto* scaler = root->gameObject().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    const float f =
        scaler->ComputeScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // A zero, tiny or negative factor becomes 1, because size() divides by it.
    return f > 1e-6f ? f : 1.0f;
}

float Canvas::referencePixelsPerUnit() {
    auto* scaler = rootCanvas()->gameObject().GetComponent<CanvasScaler>();
    return scaler && scaler->referencePixelsPerUnit > 0 ? scaler->referencePixelsPerUnit : 100.0f;
}

// A screen 1080 pixels wide at factor 2 is 540 units wide.
Vector2 Canvas::size() {
    const float f = scaleFactor();
    return {static_cast<float>(Screen::width()) / f, static_cast<float>(Screen::height()) / f};
}

Affine2 Canvas::ScreenMatrix() {
    if (!isRootCanvas()) return rectTransform()->LocalToScreen();
    const float f = scaleFactor();
    // The local origin lands on the screen centre: on a 1080 x 1920 screen at factor 2, (10, 0)
    // maps to (560, 960).
    return Affine2::TRS({Screen::width() * 0.5f, Screen::height() * 0.5f}, 0.0f, {f, f});
}

void Canvas::PlaceRoot() {
    RectTransform* rt = rectTransform();
    // All anchors and the pivot sit at the centre, so sizeDelta_ alone gives the rectangle's size.
    rt->anchorMin_ = rt->anchorMax_ = rt->pivot_ = {0.5f, 0.5f};
    rt->anchoredPosition_ = {};
    rt->sizeDelta_ = size();
    Transform& t = transform();
    // Under a parent the Transform is left alone; only the rectangle is set.
    if (t.parent()) return;
    const float f = scaleFactor();
    const Vector2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    // Each setter runs only when its value differs, so an unchanged screen writes nothing to the
    // Transform.
    if (t.localPosition() != centre) t.SetLocalPosition(centre);
    if (t.localScale() != Vector2{f, f}) t.SetLocalScale({f, f});
    if (t.localRotation() != 0.0f) t.SetLocalRotation(0.0f);
}

void Canvas::Awake() {
    rectTransform();
}

void Canvas::OnEnable() {
    UISystem::Of(gameObject().runtime()).Register(this);
}

void Canvas::OnDisable() {
    UISystem::Of(gameObject().runtime()).Unregister(this);
}

void Canvas::OnDestroy() {
    // Clears the back pointer so the element does not keep pointing at a destroyed canvas, unless
    // another canvas drives it by now.
    if (rect_ && rect_->drivingCanvas_ == this) rect_->drivingCanvas_ = nullptr;
}

void Canvas::Reflect(Reflector& r) {
    r.Field("sortingOrder", sortingOrder);
    r.Field("overrideSorting", overrideSorting);
}

}  // namespace vk
