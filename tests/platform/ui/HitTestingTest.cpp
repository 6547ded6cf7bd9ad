/*
 * Checks which graphic a screen point hits and which button then gets the press. Order is decided
 * first between canvases and then by the hierarchy within one, and masks, groups and disabled
 * parts take graphics out of the answer. Most tests ask Hit directly; the last two send real taps,
 * because the object that is hit and the one that handles the press can differ.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UISystem.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

struct HitTesting : UIFixture {
    Graphic* Hit(Vector2 p) { return UISystem::Of(runtime).Raycast(p); }
};

// A covers 50 to 150 on both axes and B covers 70 to 170, so (110, 110) lies in both and (60, 60)
// only in A. Changing sortingOrder then decides the shared point.
TEST_F(HitTesting, HigherCanvasOrderWinsAndTiesGoToTheLaterCanvas) {
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* high = MakeCanvas("High", 5);
    Image* a = MakeImage("A", low, {100, 100}, {100, 100});
    Image* b = MakeImage("B", high, {120, 120}, {100, 100});
    Frame();
    EXPECT_EQ(Hit({110, 110}), b);
    EXPECT_EQ(Hit({60, 60}), a) << "only the lower canvas covers this point";

    high->GetComponent<Canvas>()->sortingOrder = -1;
    Frame();
    EXPECT_EQ(Hit({110, 110}), a);

    high->GetComponent<Canvas>()->sortingOrder = 0;
    Frame();
    EXPECT_EQ(Hit({110, 110}), b) << "equal orders: the canvas enabled later is on top";

    // The draw order agrees.
    auto order = UISystem::Of(runtime).CanvasesInDrawOrder();
    ASSERT_EQ(order.size(), 2u);
    // The list runs from bottom to top, so the canvas that wins the hit is the last one.
    EXPECT_EQ(order.back(), high->GetComponent<Canvas>());
}

// A later sibling lies above an earlier one together with that one's children, so Second first
// hides Child as well. Child is placed from First's lower-left corner, which puts it at 90 to 110
// on screen; (70, 70) therefore misses it and hits First.
TEST_F(HitTesting, LaterSiblingsAndChildrenAreOnTop) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* first = MakeImage("First", canvas, {100, 100}, {100, 100});
    Image* second = MakeImage("Second", canvas, {100, 100}, {100, 100});
    Image* child = MakeImage("Child", &first->gameObject(), {50, 50}, {20, 20});
    Frame();
    EXPECT_EQ(Hit({100, 100}), second);
    second->transform().SetSiblingIndex(0);
    // No frame runs after the reorder, so the hit test has to read the current sibling order.
    EXPECT_EQ(Hit({100, 100}), child);
    EXPECT_EQ(Hit({70, 70}), first);
    auto all = UISystem::Of(runtime).RaycastAll({100, 100});
    // The full list runs from the top down, the reverse of the canvas draw order.
    EXPECT_EQ(all, (std::vector<Graphic*>{child, first, second}));
}

// Each change is undone before the next, so every check has a single cause. No frame runs between
// a change and its check, so the state has to be read at the time of the query.
TEST_F(HitTesting, WhatDoesNotTakeHitsLetsThemThrough) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* under = MakeImage("Under", canvas, {100, 100}, {100, 100});
    Image* over = MakeImage("Over", canvas, {100, 100}, {100, 100});
    Frame();
    ASSERT_EQ(Hit({100, 100}), over);

    over->raycastTarget = false;
    EXPECT_EQ(Hit({100, 100}), under);
    over->raycastTarget = true;

    over->SetEnabled(false);
    EXPECT_EQ(Hit({100, 100}), under);
    over->SetEnabled(true);

    over->gameObject().SetActive(false);
    EXPECT_EQ(Hit({100, 100}), under);
    over->gameObject().SetActive(true);

    over->transform().SetLocalScale({0, 0});  // a pop-in that has not started
    EXPECT_EQ(Hit({100, 100}), under);
    over->transform().SetLocalScale({1, 1});

    over->color.a = 0;  // transparent still blocks: an invisible shade guards what is below
    EXPECT_EQ(Hit({100, 100}), over);

    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Hit({100, 100}), nullptr);
}

// The viewport covers 100 to 200 on both axes. The item is centred at x = 200 and 150 wide, so it
// spans 125 to 275: x = 150 lies inside both, while 230 is on the item but beyond the mask.
TEST_F(HitTesting, MasksClipTheirChildren) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* back = MakeImage("Back", canvas, {200, 200}, {400, 400});
    RectTransform* viewport = MakeRect("Viewport", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 100});
    viewport->gameObject().AddComponent<RectMask2D>();
    // A child that sticks out of the viewport on the right.
    Image* item = MakeImage("Item", &viewport->gameObject(), {100, 50}, {150, 50});
    Frame();
    EXPECT_EQ(Hit({150, 150}), item);
    EXPECT_EQ(Hit({230, 150}), back) << "outside the mask the item is not there";
    viewport->gameObject().GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(Hit({230, 150}), item);
}

// Without its own order the popup belongs to the HUD at order 0, below the menu at 10. With
// overrideSorting its 20 puts it on top, but it still depends on the outer canvas being enabled.
TEST_F(HitTesting, NestedCanvasWithItsOwnOrderCanRiseAboveOtherCanvases) {
    GameObject* hud = MakeCanvas("Hud", 0);
    GameObject* menu = MakeCanvas("Menu", 10);
    Image* cover = MakeImage("Cover", menu, {100, 100}, {100, 100});
    RectTransform* popup = MakeRect("Popup", hud, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    auto* popupCanvas = popup->gameObject().AddComponent<Canvas>();
    Image* inPopup = MakeImage("Dialog", &popup->gameObject(), {100, 100}, {50, 50});
    Frame();
    EXPECT_EQ(Hit({100, 100}), cover) << "drawn with the HUD, under the menu";

    popupCanvas->overrideSorting = true;
    popupCanvas->sortingOrder = 20;
    Frame();
    EXPECT_EQ(Hit({100, 100}), inPopup);

    popupCanvas->SetEnabled(false);
    EXPECT_EQ(Hit({100, 100}), cover);
    popupCanvas->SetEnabled(true);
    hud->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Hit({100, 100}), cover) << "hiding the outer canvas hides the inner one";
}

// The shade covers the whole 540x960 screen, so it is what the tap hits. The press is not passed
// on to a lower canvas when nothing there handles it; only making the shade ignore hits, through
// its group or its own flag, lets the button below be clicked.
TEST_F(HitTesting, ThePressGoesToTheTopMostTargetOnly) {
    GameObject* back = MakeCanvas("Back", 0);
    GameObject* front = MakeCanvas("Front", 1);
    Image* lowImage = MakeImage("Low", back, {100, 100}, {100, 100});
    auto* low = lowImage->gameObject().AddComponent<Button>();
    Image* shade = MakeImage("Shade", front, {270, 480}, {540, 960});
    int lowClicks = 0;
    low->onClick.AddListener([&] { ++lowClicks; });
    Frame();
    Tap({100, 100});
    EXPECT_EQ(lowClicks, 0) << "the shade takes the press though it has no handler";
    auto* group = front->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Tap({100, 100});
    EXPECT_EQ(lowClicks, 1);
    group->blocksRaycasts = true;
    shade->raycastTarget = false;
    Tap({100, 100});
    EXPECT_EQ(lowClicks, 2);
}

// The icon is stretched over the face and is hit first, but it has no handler. The press climbs
// from it to the button on its ancestor.
TEST_F(HitTesting, PressesGoToTheNearestHandlerAboveTheHitTarget) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* face = MakeImage("Face", canvas, {100, 100}, {100, 100});
    auto* button = face->gameObject().AddComponent<Button>();
    RectTransform* label = MakeRect("Label", &face->gameObject(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    Image* icon = label->gameObject().AddComponent<Image>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frame();
    EXPECT_EQ(Hit({100, 100}), icon);
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
