/*
 * Turns the screen's safe area into fractions of the parent's rectangle and writes them as anchors
 * with zero size delta and offset; an axis that does not conform spans the whole parent.
 */
#include "platform/ui/SafeArea.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Screen.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(SafeArea);

void SafeArea::DriveSelf(RectTransform& rt) {
    RectTransform* parent = rt.parentRectTransform();
    if (!parent) return;
    const Affine2 toScreen = parent->LocalToScreen();
    if (std::fabs(toScreen.Determinant()) < 1e-12f) return;
    const Affine2 toLocal = toScreen.Inverse();
    const Rect safe = Screen::safeArea();
    const Vector2 a = toLocal.Apply({safe.x, safe.y});
    const Vector2 b = toLocal.Apply({safe.x + safe.width, safe.y + safe.height});
    const Rect pr = parent->rect();
    if (!(std::fabs(pr.width) > 1e-6f) || !(std::fabs(pr.height) > 1e-6f)) return;
    // For a parent with x = -400 and width 800, a safe area starting at local x = -360 gives lo.x
    // = 40 / 800 = 0.05. Taking the smaller and larger corner keeps lo below hi if the parent is
    // mirrored.
    Vector2 lo{(std::fmin(a.x, b.x) - pr.x) / pr.width, (std::fmin(a.y, b.y) - pr.y) / pr.height};
    Vector2 hi{(std::fmax(a.x, b.x) - pr.x) / pr.width, (std::fmax(a.y, b.y) - pr.y) / pr.height};
    if (!conformX) lo.x = 0, hi.x = 1;
    if (!conformY) lo.y = 0, hi.y = 1;
    rt.SetAnchors(lo, hi);
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
}

void SafeArea::Awake() {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->ApplyLayout(true);
}

void SafeArea::Reflect(Reflector& r) {
    r.Field("conformX", conformX);
    r.Field("conformY", conformY);
}

}  // namespace vk
