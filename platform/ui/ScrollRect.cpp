/*
 * Moves a content rectangle against a viewport by changing its anchored position, driven by drags,
 * wheel notches, inertia or code. UpdateBounds measures both rectangles in the viewport's local
 * units, and CalculateOffset uses those bounds to find the correction that closes a gap past an
 * end, so the bounds must be fresh before it is asked. The movement type decides how much of the
 * correction applies. LateUpdate then settles or glides the content, tracks velocity during a
 * drag, and reports changes against the values UpdatePrevData stored.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace vk {

VK_REGISTER_COMPONENT(ScrollRect);

namespace {
// Indexed by the enum's value, so the order must match MovementType. Reflect reads and writes
// these strings, so renaming one stops existing data from parsing.
const char* kMovementNames[] = {"Unrestricted", "Elastic", "Clamped"};

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Min(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Max(const Rect& r, int axis) {
    return axis == 0 ? r.x + r.width : r.y + r.height;
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

// How far content pulled `overStretch` past an end shows: less and less as it goes further.
float RubberDelta(float overStretch, float viewSize) {
    if (!(viewSize > 0)) return 0.0f;
    // The shown distance grows ever more slowly towards viewSize. Pulling 100 past the end of a
    // 550-unit view gives 100 * 0.55 / 550 = 0.1, k = 1 - 1 / 1.1 = 0.091, so about 50 units show.
    const float k = 1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f);
    return k * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target (the game-engine SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (!(dt > 0)) return current;
    // An elasticity of 0 would otherwise divide by zero in omega.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame does not make
    // the spring explode.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that passed the target lands on it and loses its speed, so the spring does not swing
    // back and forth.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

bool Same(const Rect& a, const Rect& b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f &&
           std::fabs(a.width - b.width) < 1e-4f && std::fabs(a.height - b.height) < 1e-4f;
}
}  // namespace

const char* MovementTypeName(ScrollRect::MovementType t) {
    return kMovementNames[static_cast<int>(t)];
}

// Leaves out untouched when no name matches; Reflect relies on this to keep the current type.
bool ParseMovementType(const std::string& name, ScrollRect::MovementType& out) {
    for (int i = 0; i < 3; ++i)
        if (name == kMovementNames[i]) {
            out = static_cast<ScrollRect::MovementType>(i);
            return true;
        }
    return false;
}

RectTransform* ScrollRect::viewRect() {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

void ScrollRect::Awake() {
    RectTransform* view = viewRect();
    if (!view) view = gameObject().AddComponent<RectTransform>();
    // The mask goes on the view's object, which is a different object from this one when a
    // separate viewport is set.
    if (!view->gameObject().GetComponent<RectMask2D>()) view->gameObject().AddComponent<RectMask2D>();
    if (!content) Log::Warning("ScrollRect on '" + gameObject().name + "' has no content");
}

// Takes the baseline that LateUpdate compares with. Without content none is stored, and the first
// LateUpdate that finds content stores it without raising the event.
void ScrollRect::Start() {
    UpdatePrevData();
}

// Once dragging_ is cleared, OnDrag ignores a pointer still held after re-enabling until
// OnBeginDrag runs again.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
}

// --- geometry ---------------------------------------------------------------------------------------

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c) return;
    viewBounds_ = view->rect();
    // Goes from content units to the screen and back into view units, so scale and rotation
    // between the two are included. Rotated content is why all four corners are needed for the box
    // below.
    const Affine2 toView = view->LocalToScreen().Inverse() * c->LocalToScreen();
    const Rect r = c->rect();
    const Vector2 p[4] = {toView.Apply({r.x, r.y}), toView.Apply({r.x + r.width, r.y}),
                          toView.Apply({r.x, r.y + r.height}), toView.Apply({r.x + r.width, r.y + r.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vector2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    Vector2 size{x1 - x0, y1 - y0};
    const Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = Size(viewBounds_, axis) - At(size, axis);
        if (excess > 0) {
            // With a 400-unit view, 300-unit content and pivot 1, excess is 100 and the centre
            // drops by 50: the top edge stays put and the padding goes below. Pivot 0.5 pads both
            // sides equally.
            At(centre, axis) -= excess * (At(pivot, axis) - 0.5f);
            At(size, axis) = Size(viewBounds_, axis);
        }
    }
    contentBounds_ = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Returns what to add after a move by delta so that no gap is left at an end; it is zero on an
// axis that does not scroll. With the view at 0..400 and content at 0..1000, a delta of 50 puts
// the lower edge at 50 and returns -50.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        const float lo = Min(contentBounds_, axis) + At(delta, axis);
        const float hi = Max(contentBounds_, axis) + At(delta, axis);
        const float maxOffset = Max(viewBounds_, axis) - hi;
        const float minOffset = Min(viewBounds_, axis) - lo;
        if (axis == 0) {
            if (minOffset < -0.001f)
                offset.x = minOffset;
            else if (maxOffset > 0.001f)
                offset.x = maxOffset;
        } else {
            if (maxOffset > 0.001f)
                offset.y = maxOffset;
            else if (minOffset < -0.001f)
                offset.y = minOffset;
        }
    }
    return offset;
}

// Drags, the wheel and gliding all move the content through here, so an axis that is switched off
// keeps its position. The bounds are measured again after a move, so they match the new position.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) {
        c->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

// --- normalised position --------------------------------------------------------------------------

float ScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    const float hidden = Size(contentBounds_, axis) - Size(viewBounds_, axis);
    // Nothing is hidden, so the ratio below has no meaning. The answer is 1 if the content reaches
    // below (or left of) the view's edge, otherwise 0.
    if (hidden <= 0.001f) return Min(viewBounds_, axis) > Min(contentBounds_, axis) + 0.001f ? 1.0f : 0.0f;
    // For 1000 units of content in a 400-unit view, 600 are hidden; a lower content edge 150 below
    // the view's gives 150 / 600 = 0.25.
    return (Min(viewBounds_, axis) - Min(contentBounds_, axis)) / hidden;
}

// The value is not clamped, and the axis is moved even if dragging along it is switched off.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float hidden = Size(contentBounds_, axis) - Size(viewBounds_, axis);
    const float wantMin = Min(viewBounds_, axis) - value * hidden;
    Vector2 p = c->anchoredPosition();
    // The shift is measured in view units and added to the anchored position as it is, which
    // relies on the content's parent having the viewport's scale and axes.
    const float target = At(p, axis) + wantMin - Min(contentBounds_, axis);
    // Within 0.01 units the content counts as already there, and a running glide keeps its
    // velocity.
    if (std::fabs(At(p, axis) - target) > 0.01f) {
        At(p, axis) = target;
        c->SetAnchoredPosition(p);
        At(velocity, axis) = 0.0f;
        UpdateBounds();
    }
}

float ScrollRect::verticalNormalizedPosition() {
    return NormalizedPosition(1);
}
float ScrollRect::horizontalNormalizedPosition() {
    return NormalizedPosition(0);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedPosition(v, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedPosition(v, 0);
}

// --- dragging ---------------------------------------------------------------------------------------

bool ScrollRect::BeginDragAtPointer() {
    return UISystem::Of(gameObject().runtime()).StartDrag(*this);
}

void ScrollRect::OnInitializeDrag(const PointerEvent&) {
    velocity = {};
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c || !isActiveAndEnabled()) return;
    UpdateBounds();
    if (!view->ScreenToLocal(e.position, pointerStartLocal_)) return;
    // The two start values belong together: OnDrag adds the pointer's whole travel to them instead
    // of summing steps, so neither rounding nor the elastic reduction builds up during a drag.
    contentStartPosition_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!dragging_ || !view || !c || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!view->ScreenToLocal(e.position, local)) return;
    UpdateBounds();
    Vector2 p = contentStartPosition_ + (local - pointerStartLocal_);
    // The bounds describe the content where it is now, so the move is passed relative to the
    // current position, not to the drag's start.
    const Vector2 offset = CalculateOffset(p - c->anchoredPosition());
    p += offset;
    if (movementType == MovementType::Elastic) {
        // The full offset has just put the content at its end; this gives back a reduced
        // overshoot. In a 550-unit view with offset -100, p goes back by 100 and then forward by
        // about 50.
        if (offset.x != 0.0f) p.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0.0f) p.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(p);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEvent&, Vector2 notches) {
    RectTransform* c = content.get();
    // A drag in progress would overwrite a wheel step, since it recomputes the position from its
    // own start.
    if (!c || dragging_ || !isActiveAndEnabled()) return;
    UpdateBounds();
    // Turning the wheel towards the player shows what lies below: the content moves up. A view
    // that scrolls one way only takes either wheel axis.
    Vector2 delta{notches.x, -notches.y};
    if (vertical && !horizontal) delta = {0.0f, std::fabs(delta.x) > std::fabs(delta.y) ? delta.x : delta.y};
    if (horizontal && !vertical) delta = {std::fabs(delta.y) > std::fabs(delta.x) ? delta.y : delta.x, 0.0f};
    // At the default sensitivity a vertical notch of -1 becomes delta.y = 1 and raises the content
    // by 120 units.
    Vector2 p = c->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) p += CalculateOffset(p - c->anchoredPosition());
    velocity = {};
    SetContentAnchoredPosition(p);
}

// --- per frame --------------------------------------------------------------------------------------

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // Unscaled time keeps the scrolling independent of the game's time scale.
    const float dt = Time::unscaledDeltaTime();
    UpdateBounds();
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity != Vector2{}) && dt > 0) {
        Vector2 p = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                float speed = At(velocity, axis);
                // Position plus offset is the end the content overshot, so the spring pulls it
                // there, starting from the speed it already had.
                At(p, axis) = SmoothDamp(At(p, axis), At(p, axis) + At(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                At(velocity, axis) = speed;
            } else if (inertia) {
                // The power makes the decay independent of frame rate: at 0.135, a speed of 1000
                // falls to 135 after one second however many frames that takes. Speeds under 1
                // unit per second are cut to zero so gliding ends.
                At(velocity, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity, axis)) < 1.0f) At(velocity, axis) = 0.0f;
                At(p, axis) += At(velocity, axis) * dt;
            } else {
                At(velocity, axis) = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) p += CalculateOffset(p - c->anchoredPosition());
        SetContentAnchoredPosition(p);
    }
    if (dragging_ && inertia && dt > 0) {
        const Vector2 now = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends in the latest speed, by about a sixth at 60 frames per second and fully from 0.1
        // s up. Holding the pointer still lets the velocity fade, so releasing then does not fling
        // the content. This must run before UpdatePrevData replaces prevPosition_.
        velocity = Vector2::Lerp(velocity, now, std::min(1.0f, dt * 10.0f));
    }
    if (!havePrev_ || !Same(viewBounds_, prevViewBounds_) || !Same(contentBounds_, prevContentBounds_) ||
        c->anchoredPosition() != prevPosition_) {
        // Read before UpdatePrevData, which sets havePrev_. The new baseline is in place before
        // the event is raised, so a move made by a handler counts as a fresh change in the next
        // late update.
        const bool report = havePrev_;
        UpdatePrevData();
        if (report) onValueChanged.Invoke(EventArg::Float(verticalNormalizedPosition()));
    }
}

void ScrollRect::UpdatePrevData() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    prevPosition_ = c->anchoredPosition();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    havePrev_ = true;
}

void ScrollRect::Reflect(Reflector& r) {
    r.Field("content", content);
    r.Field("viewport", viewport);
    r.Field("horizontal", horizontal);
    r.Field("vertical", vertical);
    std::string m = MovementTypeName(movementType);
    r.Field("movementType", m);
    if (r.IsReading() && !ParseMovementType(m, movementType))
        Log::Warning("Unknown scroll movement type: " + m);
    r.Field("elasticity", elasticity);
    r.Field("inertia", inertia);
    r.Field("decelerationRate", decelerationRate);
    r.Field("scrollSensitivity", scrollSensitivity);
    r.Field("onValueChanged", onValueChanged);
    r.Method("SetVerticalNormalizedPosition",
             [this](const EventArg& a) { SetVerticalNormalizedPosition(a.AsFloat()); });
    r.Method("StopMovement", [this] { StopMovement(); });
}

}  // namespace vk
