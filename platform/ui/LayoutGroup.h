#pragma once
// Base of the components that place their children (rows, columns, grids). During layout, before
// the children are placed, the group sets each active child's anchors to its own top-left corner
// and its anchored position (and, where the group controls sizes, its size). Children keep their
// pivots. Inactive children and children without a RectTransform are left out.
//
// To lay out again at once after changing children (the usual "rebuild the layout now"), call
// ApplyLayout(true) on the group's RectTransform; UISystem also does it every frame.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/text/TextStyle.h"
#include "platform/ui/LayoutDriver.h"

namespace vk {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    void Reflect(Reflector& r);
};

class LayoutGroup : public Component, public LayoutDriver {
public:
    RectOffset padding;
    // Where the children's block sits in the group when it does not fill it.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size the group needs for its children (what a ContentSizeFitter asks).
    virtual Vector2 PreferredSize(RectTransform& self) = 0;

    // The children it places, in hierarchy order.
    static std::vector<RectTransform*> LayoutChildren(RectTransform& self);

protected:
    void ReflectGroup(Reflector& r);
    // Fraction along x (0 left .. 1 right) and y (0 top .. 1 bottom) of the alignment.
    Vector2 AlignmentFractions() const;
    // Puts a child's rectangle with its top-left corner at `topLeft` (from the group's top-left
    // corner, y down) and the given size.
    static void Place(RectTransform& child, Vector2 topLeft, Vector2 size);
};

}  // namespace vk
