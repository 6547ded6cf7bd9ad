/*
 * Checks where row, column and grid groups place their children and what size they ask for. Each
 * test builds a group, adds children through the fixture and runs a frame so that layout takes
 * place, then compares screen rectangles given as x, y, width and height with y growing upwards.
 * Fields are changed step by step on the same group, so later checks build on earlier settings.
 */
#include <gtest/gtest.h>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

// Groups sit at screen (0, 0) on a 540x960 canvas of scale 1, so local and screen agree.
struct LayoutGroups : UIFixture {
    GameObject* canvas = nullptr;
    void SetUp() override { canvas = MakeCanvas("Canvas"); }
    RectTransform* Group(Vector2 size) {
        return MakeRect("Group", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, size);
    }
    // The child starts centred in its group at offset zero; the group under test is expected to
    // replace that position.
    RectTransform* Child(RectTransform* group, Vector2 size, Vector2 pivot = {.5f, .5f}) {
        return MakeRect("Child", &group->gameObject(), {.5f, .5f}, {.5f, .5f}, pivot, {0, 0}, size);
    }
};

// The left edge advances by each width plus the spacing: 20, then 20 + 90 + 10 = 120, then 120 +
// 90 + 10 = 220. Middle alignment centres each height in the row's 100, so a child 40 high starts
// at y = 30.
TEST_F(LayoutGroups, ARowPlacesChildrenLeftToRightInHierarchyOrder) {
    RectTransform* row = Group({600, 100});
    auto* h = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->padding.left = 20;
    h->childAlignment = TextAnchor::MiddleLeft;
    RectTransform* a = Child(row, {90, 40});
    RectTransform* b = Child(row, {90, 60}, {0, 0});
    RectTransform* label = Child(row, {140, 50});
    Frame();
    EXPECT_TRUE(RectNear(a->ScreenRect(), {20, 30, 90, 40}));
    EXPECT_TRUE(RectNear(b->ScreenRect(), {120, 20, 90, 60})) << "the pivot does not change the slot";
    EXPECT_TRUE(RectNear(label->ScreenRect(), {220, 25, 140, 50}));

    // The label moved before the icons, and a hidden icon leaves no gap.
    label->transform().SetSiblingIndex(0);
    a->gameObject().SetActive(false);
    Frame();
    EXPECT_TRUE(RectNear(label->ScreenRect(), {20, 25, 140, 50}));
    EXPECT_TRUE(RectNear(b->ScreenRect(), {170, 20, 90, 60}));
    // The preferred size counts only active children: the left padding, two widths and one gap
    // make 260, and the tallest child gives 60.
    EXPECT_EQ(h->PreferredSize(*row), (Vector2{20 + 140 + 10 + 90, 60}));
}

// Two children of 100 leave 200 of the row's 400 free, so centring starts them at 100. Expansion
// splits the row into two slots of 200, and size control then makes each child fill its slot and
// the full height of 100.
TEST_F(LayoutGroups, AlignmentExpansionAndSizeControl) {
    RectTransform* row = Group({400, 100});
    auto* h = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    h->childAlignment = TextAnchor::LowerCenter;
    RectTransform* a = Child(row, {100, 20});
    RectTransform* b = Child(row, {100, 20});
    Frame();
    EXPECT_TRUE(RectNear(a->ScreenRect(), {100, 0, 100, 20}));
    EXPECT_TRUE(RectNear(b->ScreenRect(), {200, 0, 100, 20}));

    h->childForceExpandWidth = true;
    Frame();
    EXPECT_TRUE(RectNear(a->ScreenRect(), {50, 0, 100, 20}))
        << "each slot is 200 wide, the child centred in it";
    h->childControlWidth = true;
    h->childControlHeight = true;
    Frame();
    EXPECT_TRUE(RectNear(a->ScreenRect(), {0, 0, 200, 100}));
    EXPECT_TRUE(RectNear(b->ScreenRect(), {200, 0, 200, 100}));
}

// The list hangs from the top edge and spans the width through its anchors, while the fitter sets
// only its height: two paddings of 10, three rows of 200 and two gaps of 20 make 660. The third
// row's bottom edge is then at 960 - 660 + 10 = 310. A fourth row adds 220, giving 880.
TEST_F(LayoutGroups, AColumnWithASizeFitterGrowsWithItsRows) {
    RectTransform* list = MakeRect("List", canvas, {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 0});
    auto* v = list->gameObject().AddComponent<VerticalLayoutGroup>();
    v->spacing = 20;
    v->padding.top = 10;
    v->padding.bottom = 10;
    v->childControlWidth = true;
    list->gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) Child(list, {100, 200});
    Frame();
    EXPECT_NEAR(list->size().y, 10 + 3 * 200 + 2 * 20 + 10, 0.01f);
    EXPECT_NEAR(list->size().x, 540, 0.01f) << "width still follows the anchors";
    auto rows = LayoutGroup::LayoutChildren(*list);
    EXPECT_TRUE(RectNear(rows[2]->ScreenRect(), {0, 960 - 10 - 200 * 3 - 40, 540, 200}));
    Child(list, {100, 200});
    Frame();
    EXPECT_NEAR(list->size().y, 10 + 4 * 200 + 3 * 20 + 10, 0.01f);
}

// Cells take cellSize in place of the children's 1x1. Three cells and two gaps need 320 of the 350
// available and a fourth would need 430, so the fourth child starts a second row 100 lower, one
// cell height plus one gap.
TEST_F(LayoutGroups, GridFillsRowsFromTheTopLeft) {
    RectTransform* grid = Group({350, 400});
    auto* g = grid->gameObject().AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {10, 20};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Child(grid, {1, 1}));
    Frame();
    EXPECT_EQ(g->ColumnCount(*grid, 5), 3) << "three 100-wide cells and two gaps fit 350";
    EXPECT_TRUE(RectNear(cells[0]->ScreenRect(), {0, 400 - 80, 100, 80}));
    EXPECT_TRUE(RectNear(cells[2]->ScreenRect(), {220, 400 - 80, 100, 80}));
    EXPECT_TRUE(RectNear(cells[3]->ScreenRect(), {0, 400 - 180, 100, 80}));

    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    g->childAlignment = TextAnchor::UpperCenter;
    Frame();
    // Two columns 210 wide in 350: 70 to spare on each side.
    EXPECT_TRUE(RectNear(cells[1]->ScreenRect(), {70 + 110, 400 - 80, 100, 80}));
    // Five cells in two columns make three rows. The single cell in the last row keeps the first
    // column's x of 70; the centring applies to the block of columns, not to each row.
    EXPECT_TRUE(RectNear(cells[4]->ScreenRect(), {70, 400 - 80 - 2 * 100, 100, 80}));
    EXPECT_EQ(g->PreferredSize(*grid), (Vector2{210, 3 * 80 + 2 * 20}));
}

}  // namespace
