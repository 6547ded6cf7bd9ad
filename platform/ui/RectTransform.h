#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle:
//   anchorMin/anchorMax  fractions (0..1) of the parent's rectangle; equal anchors pin a point,
//                        different ones stretch the element with the parent
//   pivot                the point (0..1 of the element) that sits at the anchors plus
//                        anchoredPosition, and about which it scales and rotates
//   sizeDelta            the size, minus the anchors' span (equal anchors: the size itself)
// The element's local origin is its pivot; rect() is {-pivot * size, size}. Scale and rotation are
// the object's Transform ones. Layout writes the Transform's local position; moving the Transform
// directly moves anchoredPosition with it (tweens of positions keep working). A change of parent
// keeps the anchored values, not the world position.
//
// Layout follows the screen: the canvas's rectangle is the screen divided by its scale factor, so
// anchors and stretches adapt to every size. UISystem lays every canvas out at the start of a frame
// and before drawing; setters apply at once to the element and its children, and queries lay out
// their own chain first, so what code reads is always current.
#include "platform/core/Component.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"

namespace vk {

class Canvas;

class RectTransform : public Component {
    VK_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // The pivot point stays where anchoredPosition puts it; the rectangle moves around it.
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Distances of the lower-left / upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis whatever the anchors (sizeDelta absorbs the anchors' span).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Fills the parent: anchors 0..1, no offsets.
    void Stretch();

    // The rectangle in local units (origin at the pivot) and its size.
    Rect rect() const;
    Vector2 size() const;
    // The parent's rectangle in the parent's local units (zero when the parent has no RectTransform).
    Rect parentRect() const;
    // Where the pivot goes (the Transform's local position) for the current values.
    Vector2 ComputeLocalPosition() const;

    // Corners bottom-left, top-left, top-right, bottom-right: in the Transform's world space, and in
    // screen pixels (origin bottom-left) through the canvas. For a canvas at the root they agree.
    void GetWorldCorners(Vector2 out[4]);
    void GetScreenCorners(Vector2 out[4]);
    // The screen-axis-aligned box around the screen corners.
    Rect ScreenRect();
    // Local units to screen pixels through the canvas (and the inverse; false when degenerate).
    Affine2 LocalToScreen();
    bool ScreenToLocal(Vector2 screenPoint, Vector2& local);
    bool ContainsScreenPoint(Vector2 screenPoint);

    // The nearest enabled-or-not canvas at or above this element, or null.
    Canvas* canvas() const;
    // This element's rectangle is a root canvas's (sized by the screen, not by its values).
    bool isCanvasRoot() const;
    // The RectTransform of the parent object, or null.
    RectTransform* parentRectTransform() const;

    // Applies the layout to this element's Transform (and, with children, to its subtree).
    void ApplyLayout(bool children = false);
    // Lays out the chain from the canvas down to this element.
    void Refresh();

    // Extra scale about the pivot that only drawing and hit testing see (press feedback).
    float visualScale = 1.0f;

    void Awake() override;
    void Reflect(Reflector& r) override;

    // Brackets one layout pass of the UI system; End says whether the pass changed any value or
    // placement (a pass that changes something is run again next time).
    static void BeginSystemLayout();
    static bool EndSystemLayout();

private:
    struct ChangeGuard;
    friend class Canvas;
    friend class UISystem;
    // Folds an outside move of the Transform into anchoredPosition_.
    void AdoptOutsideMove();
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // What layout last wrote, to tell our own writes from outside moves.
    bool applied_ = false;
    Vector2 appliedLocal_{};
    const Transform* appliedParent_ = nullptr;
    // A root canvas sizes its own rectangle and places its own Transform.
    Canvas* drivingCanvas_ = nullptr;
    bool inLayout_ = false;  // a driver's setters only store while its element is being placed
    mutable Rect memoRect_{};
    mutable unsigned long long memoEpoch_ = 0;
    mutable unsigned long long memoStructure_ = 0;
};

// The element's local-to-screen matrix given its parent's: local TRS, then the visual scale.
Affine2 ElementMatrix(const Affine2& parentToScreen, const Transform& t, const RectTransform* rt);

}  // namespace vk
