#pragma once
// What a UI component implements to take pointer events. UISystem sends them: a press goes to the
// nearest component at or above the top-most raycast target that HandlesPress(); a drag (movement
// beyond UISystem::dragThreshold while held) goes to the nearest one that HandlesDrag(). When a drag
// starts on another component than the press, the press is released without a click, so a button
// inside a scroll view does not fire when the view is dragged.
#include "platform/core/Math.h"

namespace vk {

struct PointerEvent {
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // since the previous event of this press
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }

    virtual void OnPointerDown(const PointerEvent&) {}
    // The held pointer moved onto / off the pressed component.
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Released over the component that took the press, without a drag taking it over.
    virtual void OnPointerClick(const PointerEvent&) {}

    // At press time, on the drag handler (a scroll view stops gliding under a finger).
    virtual void OnInitializeDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

    // The mouse wheel turned over the component (the nearest one at or above the raycast target
    // that HandlesScroll()); `notches` as InputState::scrollDelta.
    virtual void OnScroll(const PointerEvent&, Vector2 /*notches*/) {}
};

}  // namespace vk
