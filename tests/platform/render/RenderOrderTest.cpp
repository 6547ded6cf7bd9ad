/*
 * Checks the order in which a frame draws its world objects and its screen layers. The first test
 * builds a small hierarchy, ticks the runtime and compares the names the renderer recorded, then
 * edits the scene and compares again. The second registers callbacks that log their own names and
 * calls Present directly, without a tick.
 */
#include <gtest/gtest.h>

#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"

using namespace vk;

namespace {
std::vector<std::string> DrawnNames(Renderer& r) {
    // The list describes a frame already drawn, so a scene change shows here only after another
    // Tick.
    std::vector<std::string> names;
    for (Drawable* d : r.lastDrawOrder()) names.push_back(d->gameObject().name);
    return names;
}
}  // namespace

TEST(RenderOrder, SortingLayerThenOrderThenHierarchyDepthFirst) {
    Screen::SetSize(540, 960);
    Runtime runtime;
    runtime.CreateObject("cam")->AddComponent<Camera>();
    struct Item {
        const char* name;
        const char* layer;
        int order;
        const char* parent;
    };
    // Created in this order; the draw order below differs from it on purpose.
    const Item items[] = {
        {"fx", "Effects", 0, nullptr},         {"early", "Default", 0, nullptr},
        {"parent", "Default", 0, nullptr},     {"late", "Default", 0, nullptr},
        {"front", "Default", 2, nullptr},      {"back", "Default", -1, nullptr},
        {"bg", "Background", 9, nullptr},      {"child", "Default", 0, "parent"},
        {"grandchild", "Default", 0, "child"}, {"stray", "NoSuchLayer", 0, nullptr},
        {"child2", "Default", 0, "parent"},
    };
    for (const Item& it : items) {
        // A parent is looked up among the objects made so far, so it must be listed before its
        // children.
        Transform* parent = it.parent ? &runtime.Find(it.parent)->transform() : nullptr;
        auto* s = runtime.CreateObject(it.name, parent)->AddComponent<ShapeRenderer>();
        s->sortingLayer = it.layer;
        s->sortingOrder = it.order;
    }
    // Stays in place over both ticks, so the count of one also proves that the second frame does
    // not warn again.
    LogCapture log;
    runtime.Tick(0.02f);
    Renderer& r = Renderer::Of(runtime);
    // Layer is compared before order, so bg comes first despite its 9. Among equal orders the
    // hierarchy decides: child2 was created last but is drawn before late, because parent's whole
    // subtree comes first.
    EXPECT_EQ(DrawnNames(r), (std::vector<std::string>{"bg", "back", "early", "parent", "child", "grandchild",
                                                       "child2", "late", "stray", "front", "fx"}));
    runtime.Tick(0.02f);
    EXPECT_EQ(log.Count("Unknown sorting layer 'NoSuchLayer', drawn on Default"), 1)
        << "an unknown layer draws on Default, with one warning";

    // Moving in the hierarchy and changing the order show in the next frame.
    runtime.Find("child2")->transform().SetSiblingIndex(0);
    // With order 0 it now goes ahead of bg, which has 9 on the same layer.
    runtime.Find("fx")->GetComponent<ShapeRenderer>()->sortingLayer = "Background";
    // Only this renderer is switched off; grandchild below it is still drawn.
    runtime.Find("child")->GetComponent<ShapeRenderer>()->SetEnabled(false);
    runtime.Tick(0.02f);
    EXPECT_EQ(DrawnNames(r), (std::vector<std::string>{"fx", "bg", "back", "early", "parent", "child2",
                                                       "grandchild", "late", "stray", "front"}));
}

TEST(RenderOrder, ScreenLayersDrawOverTheWorldInSortOrderAndCanBeRemovedWhileDrawing) {
    Runtime runtime;
    Renderer& r = Renderer::Of(runtime);
    std::vector<std::string> calls;
    // Captured by reference, because the id is known only after the callback that uses it has been
    // registered.
    int removable = 0;
    r.AddScreenLayer(10, [&](Painter&) { calls.push_back("ten"); });
    const int first = r.AddScreenLayer(-5, [&](Painter&) {
        calls.push_back("minus five");
        // Runs first, at -5, so the layer it removes is still waiting for its turn in the same
        // frame. The second Present repeats the call with an id already removed, and the other two
        // layers stay.
        r.RemoveScreenLayer(removable);
    });
    removable = r.AddScreenLayer(10, [&](Painter&) { calls.push_back("ten, added later"); });
    r.Present();
    EXPECT_EQ(calls, (std::vector<std::string>{"minus five", "ten"}))
        << "removed during the frame: not drawn";
    calls.clear();
    r.SetScreenLayerOrder(first, 20);
    r.Present();
    EXPECT_EQ(calls, (std::vector<std::string>{"ten", "minus five"}));
    EXPECT_EQ(r.screenLayerCount(), 2u);
}
