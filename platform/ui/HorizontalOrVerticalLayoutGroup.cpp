/*
 * Places children in a single row or column with one piece of code, where vertical_ picks which
 * coordinate is the main direction and which the cross. DriveChildren measures the children,
 * shares out or aligns the spare room, then walks along the main direction placing one slot after
 * another. PreferredSize adds up the same sizes and gaps without placing anything.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(HorizontalLayoutGroup);
VK_REGISTER_COMPONENT(VerticalLayoutGroup);

namespace {
// Returns a reference, so the same call reads or writes the chosen coordinate.
float& Main(Vector2& v, bool vertical) {
    return vertical ? v.y : v.x;
}
float& Cross(Vector2& v, bool vertical) {
    return vertical ? v.x : v.y;
}
}  // namespace

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize(RectTransform& self) {
    const auto kids = LayoutChildren(self);
    float main = 0, cross = 0;
    for (RectTransform* k : kids) {
        Vector2 s = k->size();
        main += Main(s, vertical_);
        cross = std::max(cross, Cross(s, vertical_));
    }
    // The count is unsigned, so size() - 1 would wrap to a huge number for an empty group.
    if (!kids.empty()) main += spacing * static_cast<float>(kids.size() - 1);
    Vector2 out;
    Main(out, vertical_) = main + (vertical_ ? padding.top + padding.bottom : padding.left + padding.right);
    Cross(out, vertical_) = cross + (vertical_ ? padding.left + padding.right : padding.top + padding.bottom);
    return out;
}

void HorizontalOrVerticalLayoutGroup::DriveChildren(RectTransform& self) {
    const auto kids = LayoutChildren(self);
    if (kids.empty()) return;
    const Vector2 own = self.size();
    Vector2 inner{own.x - padding.left - padding.right, own.y - padding.top - padding.bottom};
    const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;

    std::vector<Vector2> sizes;
    float total = spacing * static_cast<float>(kids.size() - 1);
    for (RectTransform* k : kids) {
        // Sizes are read before any child is placed, as placing can change them.
        sizes.push_back(k->size());
        total += Main(sizes.back(), vertical_);
    }
    // Children that overflow leave no spare room: they start at the padding and run past the far
    // edge, whatever the alignment.
    const float spare = std::max(0.0f, Main(inner, vertical_) - total);
    // With 300 inside, children of 100 and 50 and spacing 10, the total is 160 and the spare 140,
    // so each slot grows by 70: 170 + 10 + 120 = 300. If the children are also sized to their
    // slots, the next pass finds no spare room and the layout stays put.
    const float perChild = expandMain ? spare / static_cast<float>(kids.size()) : 0.0f;
    Vector2 align = AlignmentFractions();
    // The block's start along the row or column; expanded children fill it.
    float pos =
        (vertical_ ? padding.top : padding.left) + (expandMain ? 0.0f : spare * Main(align, vertical_));
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 size = sizes[i];
        float slot = Main(size, vertical_) + perChild;
        if (controlMain) Main(size, vertical_) = slot;
        if (controlCross) Cross(size, vertical_) = Cross(inner, vertical_);
        Vector2 topLeft;
        // A child smaller than its slot sits in it by the alignment; one sized to the slot has
        // nothing left to shift.
        Main(topLeft, vertical_) = pos + (slot - Main(size, vertical_)) * Main(align, vertical_);
        Cross(topLeft, vertical_) =
            (vertical_ ? padding.left : padding.top) +
            (Cross(inner, vertical_) - Cross(size, vertical_)) * Cross(align, vertical_);
        Place(*kids[i], topLeft, size);
        pos += slot + spacing;
    }
}

bool HorizontalOrVerticalLayoutGroup::KeyLayoutInputs(std::size_t& key) {
    for (float f : {padding.left, padding.right, padding.top, padding.bottom, spacing}) MixLayoutKey(key, f);
    // The switches count as 0 or 1, and the direction is mixed in with them.
    for (bool b :
         {childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight, vertical_})
        MixLayoutKey(key, b ? 1.0f : 0.0f);
    MixLayoutKey(key, static_cast<float>(childAlignment));
    return true;
}

void HorizontalOrVerticalLayoutGroup::ReflectRowOrColumn(Reflector& r) {
    ReflectGroup(r);
    r.Field("spacing", spacing);
    r.Field("childControlWidth", childControlWidth);
    r.Field("childControlHeight", childControlHeight);
    r.Field("childForceExpandWidth", childForceExpandWidth);
    r.Field("childForceExpandHeight", childForceExpandHeight);
}

}  // namespace vk
