/*
 * Lays children out in equal cells, row by row. ColumnCount turns the constraint into a number of
 * columns, and both the size the group asks for and the placing of children build on it, so the
 * two agree on rows and columns. DriveChildren works out the block of cells, aligns it inside the
 * padding and hands each child to Place. KeyLayoutInputs must cover the fields these results
 * depend on.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(GridLayoutGroup);

namespace {
const char* kConstraintNames[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
}

int GridLayoutGroup::ColumnCount(RectTransform& self, int n) const {
    const int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) return count;
    // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
    if (constraint == Constraint::FixedRowCount) return std::max(1, (n + count - 1) / count);
    const float inner = self.size().x - padding.left - padding.right;
    const float step = cellSize.x + spacing.x;
    // Cells with no positive step cannot be divided into the width, so all children go in one row.
    if (!(step > 0)) return std::max(1, n);
    // n cells need only n - 1 gaps, so one spacing is added first: width 320, cell 100, spacing 10
    // give 330 / 110 = 3. The small term keeps an exact fit from being rounded down.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step)));
}

Vector2 GridLayoutGroup::PreferredSize(RectTransform& self) {
    const int n = static_cast<int>(LayoutChildren(self).size());
    // Columns beyond the child count stay empty and are not asked for.
    const int cols = std::min(ColumnCount(self, n), std::max(1, n));
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    const float w = n == 0 ? 0.0f : cols * cellSize.x + (cols - 1) * spacing.x;
    const float h = rows == 0 ? 0.0f : rows * cellSize.y + (rows - 1) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::DriveChildren(RectTransform& self) {
    const auto kids = LayoutChildren(self);
    if (kids.empty()) return;
    const int n = static_cast<int>(kids.size());
    const int cols = ColumnCount(self, n);
    const int usedCols = std::min(cols, n);
    const int rows = (n + cols - 1) / cols;
    const Vector2 block{usedCols * cellSize.x + (usedCols - 1) * spacing.x,
                        rows * cellSize.y + (rows - 1) * spacing.y};
    const Vector2 own = self.size();
    const Vector2 inner{own.x - padding.left - padding.right, own.y - padding.top - padding.bottom};
    const Vector2 align = AlignmentFractions();
    // A block larger than the inner area makes the difference negative, so a centred block sticks
    // out equally on both sides.
    const Vector2 start{padding.left + (inner.x - block.x) * align.x,
                        padding.top + (inner.y - block.y) * align.y};
    for (int i = 0; i < n; ++i) {
        const int col = i % cols, row = i / cols;
        Place(*kids[static_cast<size_t>(i)],
              {start.x + col * (cellSize.x + spacing.x), start.y + row * (cellSize.y + spacing.y)}, cellSize);
    }
}

bool GridLayoutGroup::KeyLayoutInputs(std::size_t& key) {
    // A field that changes the placing but is left out here would not trigger a new layout when
    // edited.
    for (float f : {padding.left, padding.right, padding.top, padding.bottom, cellSize.x, cellSize.y,
                    spacing.x, spacing.y, static_cast<float>(constraint), static_cast<float>(constraintCount),
                    static_cast<float>(childAlignment)})
        MixLayoutKey(key, f);
    return true;
}

void GridLayoutGroup::Reflect(Reflector& r) {
    ReflectGroup(r);
    r.Field("cellSize", cellSize);
    r.Field("spacing", spacing);
    std::string c = kConstraintNames[static_cast<int>(constraint)];
    r.Field("constraint", c);
    if (r.IsReading()) {
        bool known = false;
        for (int i = 0; i < 3; ++i)
            if (c == kConstraintNames[i]) {
                // An unknown name never gets here, so the constraint keeps its value.
                constraint = static_cast<Constraint>(i);
                known = true;
            }
        if (!known) Log::Warning("Unknown grid constraint: " + c);
    }
    r.Field("constraintCount", constraintCount);
}

}  // namespace vk
