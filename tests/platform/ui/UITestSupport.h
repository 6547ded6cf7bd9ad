/*
 * Supplies the fixture the UI tests derive from, along with a tolerant rectangle comparison.
 * Objects are created in the fixture's own runtime, and time passes only when Frame ticks it; the
 * pointer helpers inject an event and then tick once, so each event is handled in a frame of its
 * own. Screen size and insets are static and outlive a fixture, which is why they are reset both
 * before and after a test.
 */
#pragma once
// A headless runtime with helpers to build canvases and rectangles in code and to press the pointer.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace vk::test {

struct UIFixture : ::testing::Test {
    // Owns the objects made by the helpers, so the raw pointers they return are good only while
    // the fixture lives.
    Runtime runtime;

    UIFixture() { ResetScreen(); }
    ~UIFixture() override { ResetScreen(); }
    static void ResetScreen() {
        // The expected pixel values in the tests count on this 540 x 960 starting size.
        Screen::SetSize(540, 960);
        Screen::SetSafeAreaInsets(0, 0, 0, 0);
    }

    GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* o = runtime.CreateObject(name);
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    CanvasScaler* AddScaler(GameObject* canvas, float match = 0.0f) {
        auto* s = canvas->AddComponent<CanvasScaler>();
        s->matchWidthOrHeight = match;
        return s;
    }
    // A rectangle pinned at one anchor point.
    RectTransform* MakeRect(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                            Vector2 position, Vector2 size) {
        // With both anchors at one point the span between them is zero, so the size delta is the
        // size itself.
        return MakeRect(name, parent, anchor, anchor, pivot, position, size);
    }
    // Differs from the overload above only by one more Vector2. Leaving out an argument still
    // compiles and picks the other one, which reads the remaining values as different settings.
    // Here the size is added to the span of the anchors.
    RectTransform* MakeRect(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 pivot, Vector2 position, Vector2 sizeDelta) {
        GameObject* o = runtime.CreateObject(name, &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(sizeDelta);
        return rt;
    }
    // A raycast-target image over a rectangle (a plain block without a sprite).
    Image* MakeImage(const std::string& name, GameObject* parent, Vector2 center, Vector2 size) {
        // Anchored to the parent's bottom-left with a centred pivot, so the given centre is
        // measured from that corner.
        RectTransform* rt = MakeRect(name, parent, {0, 0}, {0.5f, 0.5f}, center, size);
        return rt->gameObject().AddComponent<Image>();
    }

    void Frame(float dt = 1.0f / 60.0f) { runtime.Tick(dt); }
    void Down(Vector2 p) {
        runtime.input().InjectPointerDown(p);
        Frame();
    }
    void Move(Vector2 p) {
        runtime.input().InjectPointerMove(p);
        Frame();
    }
    void Up(Vector2 p) {
        runtime.input().InjectPointerUp(p);
        Frame();
    }
    void Tap(Vector2 p) {
        // Press and release fall in two separate frames.
        Down(p);
        Up(p);
    }
};

// The tolerance applies to each of the four fields on its own and includes the limit. A NaN in any
// field fails the comparison.
inline ::testing::AssertionResult RectNear(const Rect& a, const Rect& b, float eps = 0.01f) {
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.width - b.width) <= eps &&
        std::fabs(a.height - b.height) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "{" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << "} vs {" << b.x << ", "
           << b.y << ", " << b.width << ", " << b.height << "}";
}

}  // namespace vk::test
