#pragma once
// A scroll view: dragging inside the viewport moves `content` (a child of the viewport), which
// glides on with inertia after release and, past its ends, is held back elastically (Elastic),
// stopped dead (Clamped) or left alone (Unrestricted). The viewport (its own rectangle unless set)
// clips the content through a RectMask2D, added when missing. Content smaller than the viewport
// rests where its pivot puts it (a top-pivoted list stays at the top).
//
// Normalised positions run 0 (bottom / left end) to 1 (top / right end) and go beyond while the
// content is pulled past an end. onValueChanged is raised, with the vertical normalised position,
// in the frame's late update whenever the content or viewport moved, by dragging or by code.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Screen.h"
#include "platform/ui/PointerHandler.h"

namespace vk {

class RectTransform;

class ScrollRect : public Component, public PointerHandler {
    VK_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to settle back from past an end
    bool inertia = true;
    float decelerationRate = 0.135f;   // velocity kept per second of gliding
    float scrollSensitivity = 120.0f;  // canvas units per mouse-wheel notch
    EventList onValueChanged;
    Vector2 velocity{};  // canvas units per second

    float verticalNormalizedPosition();
    float horizontalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    void SetHorizontalNormalizedPosition(float value);
    void StopMovement() { velocity = {}; }
    bool dragging() const { return dragging_; }
    // Takes over the press that is still held and drags from where the pointer is now (after the
    // content was rearranged under a finger). False when no press is held.
    bool BeginDragAtPointer();

    RectTransform* viewRect();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Reflect(Reflector& r) override;

    bool HandlesDrag() const override { return true; }
    void OnInitializeDrag(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    bool HandlesScroll() const override { return true; }
    // Past an end the content comes back as after a drag (or stops at the end when Clamped).
    void OnScroll(const PointerEvent& e, Vector2 notches) override;

private:
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void UpdatePrevData();
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(float value, int axis);

    Rect viewBounds_{}, contentBounds_{};  // in the viewport's local units
    Rect prevViewBounds_{}, prevContentBounds_{};
    Vector2 prevPosition_{};
    bool havePrev_ = false;
    Vector2 pointerStartLocal_{};
    Vector2 contentStartPosition_{};
    bool dragging_ = false;
};

const char* MovementTypeName(ScrollRect::MovementType t);
bool ParseMovementType(const std::string& name, ScrollRect::MovementType& out);

}  // namespace vk
