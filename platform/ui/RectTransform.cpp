/*
 * Turns anchors, pivot, offset and size into a local position for the Transform, and maps between
 * the element's units and the screen. Setters change a value under a ChangeGuard and call
 * ApplyLayout, which runs the layout drivers, places the element and then, if asked, those below
 * it. Sizes come from the parent's rectangle, so work must run from the canvas root downwards.
 * Local positions changed by other code are detected and folded into the anchored position.
 * BeginSystemLayout and EndSystemLayout bracket a pass, in which rectangles are remembered and
 * changes are gathered in one flag instead of being reported to canvases.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutDriver.h"

namespace vk {

VK_REGISTER_COMPONENT(RectTransform);

namespace {
thread_local int gSystemLayoutDepth = 0;
thread_local bool gSystemLayoutChanged = false;
// Inside a system pass, rectangles are remembered until a value changes (a pass reads each
// parent's rectangle once per child otherwise, all the way up).
thread_local unsigned long long gRectEpoch = 1;
// The element whose setter is running: its own placement is noted by the setter when it ends.
thread_local const RectTransform* gGuarded = nullptr;
thread_local bool gGuardedMoved = false;

// A value of `changed` moved: the canvases above it have to lay out again (and only they).
void NoteChange(const RectTransform& changed) {
    if (gSystemLayoutDepth > 0) {
        gSystemLayoutChanged = true;
        return;
    }
    for (const Transform* t = &changed.transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<Canvas>()) canvas->NoteValuesChanged();
}

// Climbs to the canvas root, or to the top object if there is none, and multiplies the element
// matrices on the way back down.
Affine2 ScreenMatrixOf(const Transform& t) {
    RectTransform* rt = t.gameObject().GetComponent<RectTransform>();
    if (rt && rt->isCanvasRoot()) return rt->canvas()->ScreenMatrix();
    // Not under a canvas: world space is all there is.
    if (!t.parent()) return t.World();
    return ElementMatrix(ScreenMatrixOf(*t.parent()), t, rt);
}

// The object's active layout drivers (most elements have none: no list is made for them).
struct DriverList {
    LayoutDriver* first[4];
    int count = 0;
    std::vector<LayoutDriver*> more;
    LayoutDriver** begin() { return more.empty() ? first : more.data(); }
    LayoutDriver** end() { return more.empty() ? first + count : more.data() + more.size(); }
};
DriverList Drivers(const GameObject& obj) {
    DriverList out;
    obj.ForEachComponent([&](Component* c) {
        auto* d = ComponentCast<LayoutDriver>(c);
        if (!d || !c->isActiveAndEnabled()) return;
        if (out.count < 4 && out.more.empty()) {
            out.first[out.count++] = d;
        } else {
            // The fifth driver moves the first four to the vector, which begin and end then use.
            // `count` stays at 4, so zero still means no drivers.
            if (out.more.empty()) out.more.assign(out.first, out.first + out.count);
            out.more.push_back(d);
        }
    });
    return out;
}

void LayoutChildren(Transform& t) {
    for (Transform* child : t.children()) {
        // Objects without a RectTransform are looked through, so that elements deeper down are
        // still laid out.
        if (auto* rt = child->gameObject().GetComponent<RectTransform>())
            rt->ApplyLayout(true);
        else
            LayoutChildren(*child);
    }
}
}  // namespace

Affine2 ElementMatrix(const Affine2& parentToScreen, const Transform& t, const RectTransform* rt) {
    // visualScale enters only this matrix and not rect(), so changing it does not move or resize
    // anything in the layout.
    const float v = rt ? rt->visualScale : 1.0f;
    const Vector2 s = t.localScale();
    return parentToScreen * Affine2::TRS(t.localPosition(), t.localRotation(), {s.x * v, s.y * v});
}

// --- values ---------------------------------------------------------------------------------------

void RectTransform::BeginSystemLayout() {
    // Passes may nest; only the outermost clears the flag, so an inner one cannot lose changes
    // already seen.
    if (gSystemLayoutDepth++ == 0) gSystemLayoutChanged = false;
    // A new epoch drops every remembered rectangle, as values may have changed since the last
    // pass.
    ++gRectEpoch;
}
bool RectTransform::EndSystemLayout() {
    --gSystemLayoutDepth;
    ++gRectEpoch;
    return gSystemLayoutChanged;
}

// Notes a setter's change of any value when it ends.
struct RectTransform::ChangeGuard {
    explicit ChangeGuard(RectTransform& r)
        : r_(r),
          a_(r.anchorMin_),
          b_(r.anchorMax_),
          p_(r.pivot_),
          q_(r.anchoredPosition_),
          s_(r.sizeDelta_),
          outerGuarded_(gGuarded),
          outerMoved_(gGuardedMoved) {
        // Setters nest when a driver places a child during its parent's setter, so the outer
        // guard's state is saved and put back at the end.
        gGuarded = &r;
        gGuardedMoved = false;
    }
    ~ChangeGuard() {
        const bool moved = gGuardedMoved;
        gGuarded = outerGuarded_;
        gGuardedMoved = outerMoved_;
        // The anchored position is left out because rect() does not depend on it.
        if (a_ != r_.anchorMin_ || b_ != r_.anchorMax_ || p_ != r_.pivot_ || s_ != r_.sizeDelta_)
            ++gRectEpoch;
        const bool shaped =
            a_ != r_.anchorMin_ || b_ != r_.anchorMax_ || p_ != r_.pivot_ || s_ != r_.sizeDelta_;
        if (shaped) {
            NoteChange(r_);
        } else if ((q_ != r_.anchoredPosition_ || moved) && !PlacedForGood()) {
            NoteChange(r_);
        }
    }
    // A move alone is read by no layout but the element's own placement. Once the setter has
    // placed it, a pass of its canvas would find everything where it already is; unless a group
    // above places this child, which the pass has to put back.
    bool PlacedForGood() const {
        const Transform& t = r_.transform();
        // If inLayout_ is set, the setter's own ApplyLayout returned early and nothing has been
        // placed yet.
        if (gSystemLayoutDepth > 0 || r_.inLayout_ || !r_.applied_ || r_.isCanvasRoot()) return false;
        if (r_.appliedParent_ != t.parent() || t.localPosition() != r_.appliedLocal_) return false;
        return !t.parent() || Drivers(t.parent()->gameObject()).count == 0;
    }
    RectTransform& r_;
    Vector2 a_, b_, p_, q_, s_;
    const RectTransform* outerGuarded_;
    bool outerMoved_;
};

void RectTransform::AdoptOutsideMove() {
    const Transform& t = transform();
    // A local position that differs from the last one applied was set by other code. If (10, 0)
    // was applied and (15, 0) is found, the anchored position grows by 5 in x. After a change of
    // parent the two cannot be compared, so nothing is adopted.
    if (applied_ && appliedParent_ == t.parent() && t.localPosition() != appliedLocal_) {
        anchoredPosition_ += t.localPosition() - appliedLocal_;
        appliedLocal_ = t.localPosition();
    }
}

Vector2 RectTransform::anchoredPosition() const {
    const Transform& t = transform();
    // Gives the same sum as AdoptOutsideMove without storing it, so that a const read sees an
    // outside move too.
    if (applied_ && appliedParent_ == t.parent() && t.localPosition() != appliedLocal_)
        return anchoredPosition_ + (t.localPosition() - appliedLocal_);
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // The guard comes first so that it records the old values and compares them only after
    // ApplyLayout has run.
    ChangeGuard guard(*this);
    AdoptOutsideMove();
    anchorMin_ = v;
    ApplyLayout(true);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    ChangeGuard guard(*this);
    AdoptOutsideMove();
    anchorMax_ = v;
    ApplyLayout(true);
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    ChangeGuard guard(*this);
    AdoptOutsideMove();
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyLayout(true);
}
void RectTransform::SetPivot(Vector2 v) {
    ChangeGuard guard(*this);
    AdoptOutsideMove();
    pivot_ = v;
    ApplyLayout(true);
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    ChangeGuard guard(*this);
    // Adopting has to come before the assignment: left to ApplyLayout, the outside move would be
    // added on top of v.
    AdoptOutsideMove();
    anchoredPosition_ = v;
    // A move does not change this element's rectangle, so its children need no new layout.
    ApplyLayout(false);
}
void RectTransform::SetSizeDelta(Vector2 v) {
    ChangeGuard guard(*this);
    AdoptOutsideMove();
    sizeDelta_ = v;
    ApplyLayout(true);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2{sizeDelta_.x * (1.0f - pivot_.x), sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    ChangeGuard guard(*this);
    AdoptOutsideMove();
    const Vector2 o = offsetMin();
    const Vector2 d = v - o;
    sizeDelta_ -= d;
    // Keeps the opposite corner still. With width 100, pivot 0.5 and position 50, moving the left
    // offset from 0 to 20 gives width 80 and position 60, so the right offset stays 100.
    anchoredPosition_ += Vector2{d.x * (1.0f - pivot_.x), d.y * (1.0f - pivot_.y)};
    ApplyLayout(true);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    ChangeGuard guard(*this);
    AdoptOutsideMove();
    const Vector2 o = offsetMax();
    const Vector2 d = v - o;
    sizeDelta_ += d;
    // The mirror case: growth to the right moves the pivot by its own fraction, which leaves
    // offsetMin where it was.
    anchoredPosition_ += Vector2{d.x * pivot_.x, d.y * pivot_.y};
    ApplyLayout(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    ChangeGuard guard(*this);
    AdoptOutsideMove();
    const Rect pr = parentRect();
    // The part spanned by the anchors is taken off: for a width of 150 with anchors covering half
    // of a 400 wide parent, the delta is 150 - 200 = -50.
    if (axis == Axis::Horizontal)
        sizeDelta_.x = value - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = value - pr.height * (anchorMax_.y - anchorMin_.y);
    ApplyLayout(true);
}

void RectTransform::Stretch() {
    ChangeGuard guard(*this);
    AdoptOutsideMove();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    ApplyLayout(true);
}

// --- geometry -------------------------------------------------------------------------------------

bool RectTransform::isCanvasRoot() const {
    return drivingCanvas_ && !drivingCanvas_->isDestroyed() && drivingCanvas_->isRootCanvas();
}

RectTransform* RectTransform::parentRectTransform() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

Vector2 RectTransform::size() const {
    // The root takes its size from the canvas, which ends the climb through parent rectangles.
    if (isCanvasRoot()) return drivingCanvas_->size();
    const Rect pr = parentRect();
    return {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    const unsigned long long structure = gameObject().runtime().structureVersion();
    // A remembered rectangle holds only inside a pass, and only while no value and no part of the
    // object tree has changed.
    if (gSystemLayoutDepth > 0 && memoEpoch_ == gRectEpoch && memoStructure_ == structure) return memoRect_;
    const Vector2 sz = size();
    const Vector2 pv = isCanvasRoot() ? Vector2{0.5f, 0.5f} : pivot_;
    // The origin is the pivot: size (200, 100) with pivot (0.5, 0) gives x -100, y 0.
    const Rect r{-pv.x * sz.x, -pv.y * sz.y, sz.x, sz.y};
    if (gSystemLayoutDepth > 0) {
        memoRect_ = r;
        memoEpoch_ = gRectEpoch;
        memoStructure_ = structure;
    }
    return r;
}

Rect RectTransform::parentRect() const {
    if (RectTransform* p = parentRectTransform()) return p->rect();
    // With no parent rectangle the anchors span nothing, and the size is just sizeDelta.
    return {};
}

Vector2 RectTransform::ComputeLocalPosition() const {
    const Rect pr = parentRect();
    const Vector2 lo{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    const Vector2 hi{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    // The reference point lies between the anchors at the pivot's fraction. Anchors 0 to 1 across
    // x -200 to 200 with pivot 0.25 give -100.
    const Vector2 ref{mathf::LerpUnclamped(lo.x, hi.x, pivot_.x), mathf::LerpUnclamped(lo.y, hi.y, pivot_.y)};
    return ref + anchoredPosition();
}

void RectTransform::ApplyLayout(bool children) {
    // A driver may call setters on the element it is driving. They store their values and return
    // here, and the layout already running picks them up.
    if (inLayout_) return;
    inLayout_ = true;
    GameObject& obj = gameObject();
    if (isCanvasRoot()) {
        drivingCanvas_->PlaceRoot();
    } else {
        // Drivers run before the position is computed, since they may change the values it comes
        // from.
        for (LayoutDriver* d : Drivers(obj)) d->DriveSelf(*this);
        // Stored before appliedLocal_ moves on; otherwise the next layout would no longer see the
        // outside move and would undo it.
        AdoptOutsideMove();
        Transform& t = transform();
        const Vector2 target = ComputeLocalPosition();
        // Writing only real differences lets a settled layout report no change.
        if (t.localPosition() != target) {
            t.SetLocalPosition(target);
            // The setter's own move is left to its guard, which may find that no canvas needs a
            // new layout.
            if (gSystemLayoutDepth == 0 && this == gGuarded)
                gGuardedMoved = true;
            else
                NoteChange(*this);
        }
        applied_ = true;
        appliedLocal_ = target;
        appliedParent_ = t.parent();
    }
    if (children)
        for (LayoutDriver* d : Drivers(obj)) d->DriveChildren(*this);
    // Cleared before the descent; the group's drivers have already set the children's values, so
    // each child is placed from current ones.
    inLayout_ = false;
    if (children) LayoutChildren(transform());
}

void RectTransform::Refresh() {
    std::vector<RectTransform*> chain;
    for (Transform* t = &transform(); t; t = t->parent()) {
        if (auto* rt = t->gameObject().GetComponent<RectTransform>()) {
            chain.push_back(rt);
            if (rt->isCanvasRoot()) break;
        }
    }
    // The chain was gathered from the element upwards and is applied in reverse, because each
    // position needs its parent's rectangle.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ApplyLayout(false);
}

Affine2 RectTransform::LocalToScreen() {
    Refresh();
    return ScreenMatrixOf(transform());
}

bool RectTransform::ScreenToLocal(Vector2 p, Vector2& local) {
    const Affine2 m = LocalToScreen();
    // An element scaled to zero has no inverse; `local` is then left unchanged.
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    local = m.Inverse().Apply(p);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 p) {
    Vector2 local;
    return ScreenToLocal(p, local) && rect().Contains(local);
}

namespace {
void Corners(const Rect& r, const Affine2& m, Vector2 out[4]) {
    // Corners go from the minimum corner up the left side, across the top and down the right.
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}
}  // namespace

void RectTransform::GetWorldCorners(Vector2 out[4]) {
    Refresh();
    Corners(rect(), transform().World(), out);
}

void RectTransform::GetScreenCorners(Vector2 out[4]) {
    Corners(rect(), LocalToScreen(), out);
}

Rect RectTransform::ScreenRect() {
    Vector2 c[4];
    GetScreenCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // A rotated element gets the box around its four corners, which is larger than the element
    // itself.
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// --- lifecycle --------------------------------------------------------------------------------------

void RectTransform::Awake() {
    ApplyLayout(false);
}

void RectTransform::Reflect(Reflector& r) {
    // A move made by other code is stored first, so the saved anchored position includes it.
    if (!r.IsReading()) AdoptOutsideMove();
    if (r.IsReading()) {
        // Reading fills the fields without the setters, so the change has to be reported and
        // remembered rectangles dropped by hand.
        NoteChange(*this);
        ++gRectEpoch;
    }
    r.Field("anchorMin", anchorMin_);
    r.Field("anchorMax", anchorMax_);
    r.Field("pivot", pivot_);
    r.Field("anchoredPosition", anchoredPosition_);
    r.Field("sizeDelta", sizeDelta_);
}

}  // namespace vk
