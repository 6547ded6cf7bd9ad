#pragma once
// A grid of equal cells filled row by row from the top-left, each child sized to cellSize. The
// column count is fixed (FixedColumnCount), follows from a fixed row count (FixedRowCount), or is as
// many as fit the group's width (Flexible). The block of cells is placed by childAlignment.
#include "platform/ui/LayoutGroup.h"

namespace vk {

class GridLayoutGroup : public LayoutGroup {
    VK_COMPONENT(GridLayoutGroup)
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    int ColumnCount(RectTransform& self, int childCount) const;

    void DriveChildren(RectTransform& self) override;
    bool KeyLayoutInputs(std::size_t& key) override;
    Vector2 PreferredSize(RectTransform& self) override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
