#include "menus/NotchAdjuster.h"

#include "menus/NotchFinder.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace vk {

void NotchAdjuster::Awake() {
    if (!NotchFinder::IsNotch()) return;
    if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) Adjust(*rect);
}

void NotchAdjuster::SetY(RectTransform& rect, float y) {
    rect.SetAnchoredPosition({rect.anchoredPosition().x, y});
}

void NotchAdjuster::SetX(RectTransform& rect, float x) {
    rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
}

void NotchAdjuster::LowerY(RectTransform& rect, float by) {
    rect.SetAnchoredPosition(rect.anchoredPosition() - Vector2{0.0f, by});
}

}  // namespace vk
