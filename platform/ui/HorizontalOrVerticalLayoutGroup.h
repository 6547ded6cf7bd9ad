#pragma once
// A row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup) of the children, in hierarchy
// order, `spacing` apart inside the padding, the block placed by childAlignment. Children keep
// their own sizes unless told otherwise: childForceExpandWidth (of a row; Height of a column)
// spreads the spare room evenly over their slots, and childControlWidth/Height size them to their
// slot along the row or column and stretch them across the other direction.
#include "platform/ui/LayoutGroup.h"

namespace vk {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void DriveChildren(RectTransform& self) override;
    bool KeyLayoutInputs(std::size_t& key) override;
    Vector2 PreferredSize(RectTransform& self) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void ReflectRowOrColumn(Reflector& r);

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    VK_COMPONENT(HorizontalLayoutGroup)
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    void Reflect(Reflector& r) override { ReflectRowOrColumn(r); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    VK_COMPONENT(VerticalLayoutGroup)
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    void Reflect(Reflector& r) override { ReflectRowOrColumn(r); }
};

}  // namespace vk
