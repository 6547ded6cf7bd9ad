/*
 * Checks a menu page whose content slides in from one side and out again, driven by a tweener over
 * simulated frames. Build makes the page and counts its open and close events. SlideIn reports
 * opening at once, while SlideOut reports closing when the movement ends and may then destroy the
 * page.
 */
#include <gtest/gtest.h>

#include "menus/MenuPanelAnimation.h"
#include "platform/tween/Tweener.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace vk;

namespace {

struct MenuPanelAnimationTest : test::UIFixture {
    Tweener& tweener = runtime.Add(std::make_unique<Tweener>());
    MenuPanelAnimation* menu = nullptr;
    RectTransform* content = nullptr;
    int opened = 0, closed = 0;

    void Build(bool fromLeft, bool destroyAfterClose) {
        GameObject* canvas = MakeCanvas("Canvas");
        RectTransform* page = MakeRect("SkinsPage", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
        // Starts one page width to the left; the y of 30 is there to show that sliding leaves it
        // alone.
        content =
            MakeRect("Content", &page->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-1080, 30}, {1080, 1920});
        menu = page->gameObject().AddComponent<MenuPanelAnimation>();
        menu->scalableContent = Ref<RectTransform>::From(content);
        menu->slidesInFromLeft = fromLeft;
        menu->destroyAfterClose = destroyAfterClose;
        menu->onOpen.AddListener([this] { ++opened; });
        menu->onClose.AddListener([this] { ++closed; });
        Frame();
    }
    void Seconds(float s, float dt = 0.05f) {
        // The small tolerance stops an extra frame when the summed steps fall just short of s.
        for (float t = 0; t < s - 1e-4f; t += dt) Frame(dt);
    }
};

}  // namespace

TEST_F(MenuPanelAnimationTest, SlidesInToTheMiddleAfterItsDelay) {
    Build(true, false);
    EXPECT_EQ(menu->slideDirection, -1.0f);
    menu->SlideIn();
    EXPECT_EQ(opened, 1) << "onOpen at once";
    Seconds(0.1f);
    // Two frames in, the delay still holds the content at its start.
    EXPECT_EQ(content->anchoredPosition().x, -1080.0f);
    Seconds(0.5f);
    EXPECT_GT(content->anchoredPosition().x, -1080.0f * 0.05f) << "exponential ease-out is nearly there";
    Seconds(0.6f);
    EXPECT_EQ(content->anchoredPosition(), (Vector2{0, 30})) << "only x moves";
}

TEST_F(MenuPanelAnimationTest, SlidesOutOnePageTowardsWhereItCameFrom) {
    struct Case {
        bool fromLeft;
        float x;
    } cases[] = {{true, -1080.0f}, {false, 1080.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromLeft ? "from the left" : "from the right");
        Build(c.fromLeft, false);
        // Build leaves the content off to the left, so it is put in the middle to slide out from
        // there.
        content->SetAnchoredPosition({0, 30});
        menu->SlideOut();
        Seconds(1.0f);
        EXPECT_EQ(closed, 0);
        Seconds(0.15f);
        EXPECT_EQ(content->anchoredPosition().x, c.x);
        EXPECT_EQ(closed, 1) << "ClosePanel when the slide is done";
        EXPECT_FALSE(menu->gameObject().isDestroyed());
        // The next case builds another page whose listeners add to the same counter.
        closed = 0;
    }
}

TEST_F(MenuPanelAnimationTest, DestroyAfterCloseRemovesThePage) {
    Build(false, true);
    // The reference turns false once the page is destroyed, when the raw menu pointer can no
    // longer be used.
    Ref<GameObject> page = menu->gameObject().ref();
    menu->SlideOut();
    Seconds(1.2f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(page);
}
