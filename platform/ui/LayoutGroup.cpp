/*
 * Holds what rows, columns and grids share: choosing the children to place, turning the alignment
 * into fractions, and putting a child at a spot measured from the group's top-left corner.
 * Subclasses compute those spots with y down, and Place converts them to anchors, size and pivot
 * position.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/ui/RectTransform.h"

namespace vk {

void RectOffset::Reflect(Reflector& r) {
    r.Field("left", left);
    r.Field("right", right);
    r.Field("top", top);
    r.Field("bottom", bottom);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren(RectTransform& self) {
    std::vector<RectTransform*> out;
    for (Transform* t : self.transform().children()) {
        GameObject& o = t->gameObject();
        if (!o.activeSelf() || o.isDestroyed()) continue;
        if (auto* rt = o.GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::ReflectGroup(Reflector& r) {
    r.Field("padding", padding);
    std::string anchor = TextAnchorName(childAlignment);
    r.Field("childAlignment", anchor);
    if (r.IsReading() && !ParseTextAnchor(anchor, childAlignment))
        Log::Warning("Unknown child alignment: " + anchor);
}

Vector2 LayoutGroup::AlignmentFractions() const {
    const HorizontalAlign h = HorizontalOf(childAlignment);
    const VerticalAlign v = VerticalOf(childAlignment);
    return {h == HorizontalAlign::Left     ? 0.0f
            : h == HorizontalAlign::Center ? 0.5f
                                           : 1.0f,
            v == VerticalAlign::Upper    ? 0.0f
            : v == VerticalAlign::Middle ? 0.5f
                                         : 1.0f};
}

void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) {
    const Vector2 pivot = child.pivot();
    // With both anchors on one point, the size delta is the child's size itself.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    // The anchored position is that of the pivot, with y up, hence the minus sign. For top-left
    // (10, 20), size (100, 50) and a centred pivot it is (60, -45).
    child.SetAnchoredPosition({topLeft.x + size.x * pivot.x, -(topLeft.y + size.y * (1.0f - pivot.y))});
}

}  // namespace vk
