// A canvas is laid out again only when something its layout reads has changed; every kind of
// change must still reach it.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutDriver.h"
#include "tests/platform/ui/UITestSupport.h"

using namespace vk;
using namespace vk::test;

namespace {

// Counts the layout passes that reach it.
class CountingDriver : public Component, public LayoutDriver {
    VK_COMPONENT(CountingDriver)
public:
    int passes = 0;
    float input = 0;    // stands for a field the driver's result depends on
    bool keyed = true;  // false: it cannot tell its inputs
    void DriveChildren(RectTransform&) override { ++passes; }
    bool KeyLayoutInputs(std::size_t& key) override {
        MixLayoutKey(key, input);
        return keyed;
    }
};

struct LayoutSkip : UIFixture {
    GameObject* canvas = nullptr;
    RectTransform* row = nullptr;
    HorizontalLayoutGroup* group = nullptr;
    CountingDriver* counter = nullptr;
    RectTransform* a = nullptr;
    RectTransform* b = nullptr;

    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        counter = canvas->AddComponent<CountingDriver>();
        row = MakeRect("Row", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 100});
        group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
        group->childAlignment = TextAnchor::LowerLeft;
        a = MakeRect("A", &row->gameObject(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 20});
        b = MakeRect("B", &row->gameObject(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 20});
    }
    // Frames until a frame lays nothing out (a pass that moved something is run once more).
    void Settle() {
        for (int i = 0; i < 5; ++i) {
            const int before = counter->passes;
            Frame();
            if (counter->passes == before) return;
        }
        FAIL() << "the canvas never settled";
    }
    // B's left edge in the canvas, read from its Transform as layout placed it.
    float BLeft() const { return b->transform().localPosition().x - 50.0f; }
};

TEST_F(LayoutSkip, AnUnchangedCanvasIsNotLaidOutAgain) {
    Settle();
    const int passes = counter->passes;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(counter->passes, passes);
    EXPECT_FLOAT_EQ(BLeft(), 100.0f);
}

TEST_F(LayoutSkip, EveryKindOfChangeIsLaidOutInTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(LayoutSkip&)> change;
        float bLeft;  // where B's left edge ends up
    };
    const Case cases[] = {
        {"a group field", [](LayoutSkip& t) { t.group->spacing = 30; }, 130},
        {"a child's size",
         [](LayoutSkip& t) {
             t.a->SetSizeDelta({150, 20});
         },
         150},
        {"a child hidden", [](LayoutSkip& t) { t.a->gameObject().SetActive(false); }, 0},
        {"the sibling order", [](LayoutSkip& t) { t.b->transform().SetSiblingIndex(0); }, 0},
        {"a child added",
         [](LayoutSkip& t) {
             t.MakeRect("C", &t.row->gameObject(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {70, 20})
                 ->transform()
                 .SetSiblingIndex(0);
         },
         170},
        {"the group disabled", [](LayoutSkip& t) { t.group->SetEnabled(false); }, 100},
        {"a child moved out of the canvas", [](LayoutSkip& t) { t.a->transform().SetParent(nullptr); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Settle();
        const int passes = counter->passes;
        c.change(*this);
        Frame();
        EXPECT_GT(counter->passes, passes);
        EXPECT_FLOAT_EQ(BLeft(), c.bLeft);
    }
}

// Objects coming and going in the level, and another canvas animating, are not this canvas's
// business; a child destroyed is, once the destruction has happened.
TEST_F(LayoutSkip, OnlyChangesInsideTheCanvasReachIt) {
    GameObject* other = MakeCanvas("Other");
    RectTransform* banner = MakeRect("Banner", other, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 20});
    Settle();
    int passes = counter->passes;
    for (int i = 0; i < 5; ++i) {
        GameObject* spark = runtime.CreateObject("Spark");
        banner->SetAnchoredPosition({0, 10.0f * static_cast<float>(i)});
        Frame();
        runtime.Destroy(spark);
        Frame();
    }
    EXPECT_EQ(counter->passes, passes);

    runtime.Destroy(&a->gameObject());
    Frame();  // destroyed at the end of this frame
    Frame();
    EXPECT_GT(counter->passes, passes);
    EXPECT_FLOAT_EQ(BLeft(), 0.0f);
}

// A panel sliding in moves only itself: its setter places it, and no pass is needed to show it.
// A child that a group places is put back by the next pass.
TEST_F(LayoutSkip, AMoveIsPlacedByItsSetterAndAGroupChildIsPutBack) {
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    RectTransform* body =
        MakeRect("Body", &panel->gameObject(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 80});
    RectTransform* label = MakeRect("Label", &body->gameObject(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 20});
    Settle();
    const int passes = counter->passes;
    for (int i = 1; i <= 5; ++i) {
        const float y = -40.0f * static_cast<float>(i);
        body->SetAnchoredPosition({10, y});
        Frame();
        EXPECT_EQ(body->transform().localPosition(), (Vector2{10, y}));
        // The label stays on the body's top-right corner as the body moves.
        EXPECT_EQ(label->transform().localPosition(), (Vector2{100, 40}));
        EXPECT_EQ(body->anchoredPosition(), (Vector2{10, y}));
    }
    EXPECT_EQ(counter->passes, passes);
    // A later pass for another reason leaves the moved body where it is.
    body->SetSizeDelta({300, 80});
    Frame();
    EXPECT_GT(counter->passes, passes);
    EXPECT_EQ(body->transform().localPosition(), (Vector2{10, -200}));
    EXPECT_EQ(label->transform().localPosition(), (Vector2{150, 40}));

    Settle();
    const int before = counter->passes;
    a->SetAnchoredPosition({300, 40});
    Frame();
    EXPECT_GT(counter->passes, before);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x - 50.0f, 0.0f) << "the group puts A back";
    EXPECT_FLOAT_EQ(BLeft(), 100.0f);
}

TEST_F(LayoutSkip, ScreenAndDriverInputsAreSeen) {
    Settle();
    int passes = counter->passes;
    Screen::SetSize(600, 960);
    Frame();
    EXPECT_GT(counter->passes, passes);

    Settle();
    passes = counter->passes;
    counter->input = 1;
    Frame();
    EXPECT_GT(counter->passes, passes);

    // A driver that cannot tell its inputs has its canvas laid out every frame.
    counter->keyed = false;
    Frame();
    passes = counter->passes;
    Frame();
    Frame();
    EXPECT_GE(counter->passes, passes + 2) << "at least once a frame";
}

}  // namespace
