/*
 * Keeps the registered canvases and runs layout, drawing and pointer input over them. Drawing and
 * hit testing share one recursive walk, so both meet elements in the same order with the same
 * matrices and groups; hit testing then reverses its result. Layout is skipped for a root canvas
 * whose hashed inputs match those of a pass that changed nothing. Pointer handling keeps its state
 * in press_, which RoutePointer fills on a press, StartDrag can redirect and Release clears. Each
 * frame begins with layer order, then layout, then the pointer, so hits are tested against current
 * rectangles.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace vk {

UISystem& UISystem::Of(Runtime& runtime) {
    return runtime.GetOrAdd<UISystem>(runtime);
}

// --- handlers ---------------------------------------------------------------------------------------

namespace {
enum class HandlerKind { Press, Drag, Scroll };

bool Handles(const PointerHandler& h, HandlerKind kind) {
    switch (kind) {
        case HandlerKind::Press:
            return h.HandlesPress();
        case HandlerKind::Drag:
            return h.HandlesDrag();
        case HandlerKind::Scroll:
            return h.HandlesScroll();
    }
    return false;
}

// Climbs from the object to its ancestors and returns the first enabled component that accepts
// this kind of event; on one object, component order decides. A Selectable that isn't interactable
// is still found, since its HandlesPress() is always true, so it takes the press instead of
// letting an ancestor have it.
Component* FindHandler(GameObject& object, HandlerKind kind) {
    for (Transform* t = &object.transform(); t; t = t->parent())
        for (Component* c : t->gameObject().AllComponents()) {
            if (!c->enabled()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(c); h && Handles(*h, kind)) return c;
        }
    return nullptr;
}

// Resolves a stored handler just before a call: null when the reference is empty, the component is
// marked destroyed or it isn't a PointerHandler.
PointerHandler* Live(const Ref<Component>& ref) {
    Component* c = ref.get();
    return c && !c->isDestroyed() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

// The upright box around the four transformed corners. For a rotated rectangle it is larger than
// the shape: a 10 by 10 square turned 45 degrees gives a box about 14.1 on each side.
Rect ScreenBox(const Rect& r, const Affine2& m) {
    const Vector2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                          m.Apply({r.x + r.width, r.y + r.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool LocalPoint(const Affine2& m, Vector2 screen, Vector2& local) {
    // A matrix that flattens the element, such as a zero scale, has no inverse. The point then
    // counts as a miss and `local` is left untouched.
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

// Drawing asks this once to push a clip and again to pop it, so the answer must not change while
// the children are being drawn.
bool HasMask(GameObject& o) {
    auto* m = o.GetComponent<RectMask2D>();
    return m && m->enabled();
}

// A canvas drawn in its own layer below another one is hidden with any canvas above it.
bool AncestorCanvasesEnabled(Canvas& canvas) {
    // Starts at the parent; callers check the canvas itself.
    for (Transform* t = canvas.transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && !c->isActiveAndEnabled()) return false;
    return true;
}

// Walks a canvas's elements in drawing order. `enter` runs per visible object with its matrix and
// groups and returns false to skip the subtree; `leave` runs after the children of entered objects.
template <class Enter, class Leave>
void Walk(GameObject& o, const Affine2& parentM, GroupState groups, bool top, const Affine2& topM,
          Enter& enter, Leave& leave) {
    if (!o.activeInHierarchy()) return;
    auto* rt = o.GetComponent<RectTransform>();
    // A nested canvas that is disabled hides its subtree, and one with overrideSorting is left to
    // its own layer, so it isn't visited twice. The starting canvas is exempt, or its own walk
    // would end here.
    if (!top)
        if (auto* c = o.GetComponent<Canvas>(); c && (!c->enabled() || c->overrideSorting)) return;
    const Affine2 m = top ? topM : ElementMatrix(parentM, o.transform(), rt);
    const GroupState g = ApplyGroups(o, groups);
    // A refused object gets no `leave` call, so `enter` must not return false after pushing
    // something that `leave` is meant to pop.
    if (!enter(o, rt, m, g)) return;
    for (Transform* child : o.transform().children())
        Walk(child->gameObject(), m, g, false, topM, enter, leave);
    leave(o, rt, m);
}

// The group state a walk starts from. It is read from the parent rather than the canvas because
// Walk applies the canvas object's own groups itself; starting at the canvas would count them
// twice. A root canvas starts from the defaults.
GroupState InheritedGroups(Canvas& canvas) {
    Transform* p = canvas.transform().parent();
    return canvas.isRootCanvas() || !p ? GroupState{} : GroupStateOf(p->gameObject());
}
}  // namespace

Component* FindPressHandler(GameObject& object) {
    return FindHandler(object, HandlerKind::Press);
}
Component* FindDragHandler(GameObject& object) {
    return FindHandler(object, HandlerKind::Drag);
}

Component* UISystem::pressedComponent() const {
    return press_.active ? press_.press.get() : nullptr;
}
Component* UISystem::dragComponent() const {
    return press_.active ? press_.drag.get() : nullptr;
}

// --- canvases -------------------------------------------------------------------------------------

void UISystem::Register(Canvas* canvas) {
    // Registering twice is harmless: a second layer would draw the canvas again.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) return;
    canvases_.push_back(canvas);
    // Rising numbers record registration order, which breaks ties between canvases of equal
    // sortingOrder.
    canvas->sequence_ = nextSequence_++;
    canvas->layerOrder_ = canvas->sortingOrder;
    // The layer callback holds a reference and resolves it at each draw, skipping the canvas when
    // it comes back null.
    Ref<Canvas> ref = Ref<Canvas>::From(canvas);
    canvas->layerId_ = Renderer::Of(runtime_).AddScreenLayer(canvas->sortingOrder, [this, ref](Painter& p) {
        if (Canvas* c = ref.get()) DrawCanvas(*c, p);
    });
}

void UISystem::Unregister(Canvas* canvas) {
    auto it = std::find(canvases_.begin(), canvases_.end(), canvas);
    if (it == canvases_.end()) return;
    canvases_.erase(it);
    if (canvas->layerId_) Renderer::Of(runtime_).RemoveScreenLayer(canvas->layerId_);
    // Zero marks a canvas without a layer.
    canvas->layerId_ = 0;
}

// sortingOrder is a plain field that can be written at any time, so it is compared with the order
// last given to the renderer and passed on when they differ.
void UISystem::SyncLayers() {
    for (Canvas* c : canvases_)
        if (c->sortingOrder != c->layerOrder_) {
            c->layerOrder_ = c->sortingOrder;
            Renderer::Of(runtime_).SetScreenLayerOrder(c->layerId_, c->sortingOrder);
        }
}

std::vector<Canvas*> UISystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && !c->isDestroyed() && c->drawsOwnLayer()) out.push_back(c);
    // Lower sortingOrder comes first, then earlier registration: orders 5, 0, 5 registered as A,
    // B, C give B, A, C.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->sequence_ < b->sequence_;
    });
    return out;
}

namespace {
// Folds a value into the running key. The result depends on the order of the calls, so inputs must
// be mixed in the same sequence every time.
void Mix(std::size_t& key, std::size_t v) {
    key ^= v + 0x9e3779b97f4a7c15ull + (key << 6) + (key >> 2);
}
void MixFloat(std::size_t& key, float f) {
    MixLayoutKey(key, f);
}

// Gathers drivers from the whole subtree, inactive ones included. LayoutKey checks activity on
// each use, so the cached list can outlive a driver being switched on or off.
void CollectDrivers(GameObject& o, std::vector<std::pair<Component*, LayoutDriver*>>& out) {
    o.ForEachComponent([&](Component* c) {
        if (auto* d = ComponentCast<LayoutDriver>(c)) out.emplace_back(c, d);
    });
    for (Transform* child : o.transform().children()) CollectDrivers(child->gameObject(), out);
}
}  // namespace

// Builds the key from the structure and value versions, the screen, the canvas transform and the
// active drivers' own inputs. Anything else a layout comes to depend on must be mixed in here, or
// LayoutAll may skip a pass that was needed.
bool UISystem::LayoutKey(Canvas& canvas, std::size_t& key) {
    key = 0;
    const unsigned long long structure = canvas.gameObject().subtreeVersion();
    Mix(key, static_cast<std::size_t>(structure));
    Mix(key, static_cast<std::size_t>(canvas.valuesVersion_));
    Mix(key, static_cast<std::size_t>(Screen::width()));
    Mix(key, static_cast<std::size_t>(Screen::height()));
    const Rect safe = Screen::safeArea();
    // The canvas's size as Canvas::size() works it out, without asking for the scale twice.
    const float scale = canvas.scaleFactor();
    const Vector2 size{static_cast<float>(Screen::width()) / scale,
                       static_cast<float>(Screen::height()) / scale};
    for (float f : {safe.x, safe.y, safe.width, safe.height, scale, size.x, size.y}) MixFloat(key, f);
    const Transform& t = canvas.transform();
    for (float f :
         {t.localPosition().x, t.localPosition().y, t.localRotation(), t.localScale().x, t.localScale().y})
        MixFloat(key, f);
    // The driver list is gathered again only when the subtree version moves, which spares a full
    // hierarchy walk on each call.
    if (canvas.driversVersion_ != structure) {
        canvas.drivers_.clear();
        CollectDrivers(canvas.gameObject(), canvas.drivers_);
        canvas.driversVersion_ = structure;
    }
    for (auto& [c, d] : canvas.drivers_) {
        if (!c->isActiveAndEnabled()) continue;
        // One driver that can't state its inputs makes the key unusable, and LayoutAll then lays
        // this canvas out on every call.
        if (!d->KeyLayoutInputs(key)) return false;
    }
    return true;
}

void UISystem::LayoutAll() {
    // A copy: layout drivers may enable or disable canvases.
    const std::vector<Canvas*> list = canvases_;
    for (Canvas* c : list) {
        // Nested canvases are passed over here; the pass starts from root canvases.
        if (!c->isActiveAndEnabled() || c->isDestroyed() || !c->isRootCanvas()) continue;
        // Nothing the layout reads has changed since a pass that changed nothing: it would
        // change nothing again.
        std::size_t key = 0;
        const bool known = LayoutKey(*c, key);
        if (known && c->layoutKeyValid_ && c->layoutKey_ == key) continue;
        RectTransform::BeginSystemLayout();
        c->rectTransform()->ApplyLayout(true);
        const bool changed = RectTransform::EndSystemLayout();
        // The pass itself may have moved the structure (drivers enabling things): key it afresh.
        c->layoutKeyValid_ = known && !changed && LayoutKey(*c, key);
        c->layoutKey_ = key;
    }
}

// --- drawing ----------------------------------------------------------------------------------------

void UISystem::DrawCanvas(Canvas& canvas, Painter& painter) {
    // Every registered canvas has a layer callback, including nested ones drawn within their
    // parent's walk. Returning here keeps those from being drawn twice.
    if (!canvas.isActiveAndEnabled() || !canvas.drawsOwnLayer()) return;
    if (!canvas.isRootCanvas() && !AncestorCanvasesEnabled(canvas)) return;
    const float ppu = canvas.referencePixelsPerUnit();
    const Affine2 top = canvas.ScreenMatrix();
    auto enter = [&](GameObject& o, RectTransform* rt, const Affine2& m, const GroupState& g) {
        // Returning before any clip is pushed drops the whole subtree and keeps pushes and pops
        // paired.
        if (g.alpha <= 0.0f) return false;
        UIDrawContext ctx{painter, m, g.alpha, ppu};
        // An object's own graphics are drawn before its mask is pushed, so the mask clips its
        // children but not itself.
        for (Graphic* gr : o.GetComponents<Graphic>())
            if (gr->enabled()) gr->DrawUI(ctx);
        if (rt && HasMask(o)) painter.PushClipRect(ScreenBox(rt->rect(), m));
        return true;
    };
    auto leave = [&](GameObject& o, RectTransform* rt, const Affine2&) {
        if (rt && HasMask(o)) painter.PopClipRect();
    };
    Walk(canvas.gameObject(), top, InheritedGroups(canvas), true, top, enter, leave);
}

// --- hit testing ----------------------------------------------------------------------------------

std::vector<Graphic*> UISystem::RaycastAll(Vector2 point) {
    std::vector<Graphic*> hits;  // bottom first while collecting
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        if (!canvas->isRootCanvas() && !AncestorCanvasesEnabled(*canvas)) continue;
        const Affine2 top = canvas->ScreenMatrix();
        auto enter = [&](GameObject& o, RectTransform* rt, const Affine2& m, const GroupState& g) {
            // A group that doesn't block raycasts removes its whole subtree from the search.
            if (!g.blocksRaycasts) return false;
            Vector2 local;
            const bool inside = rt && LocalPoint(m, point, local) && rt->rect().Contains(local);
            for (Graphic* gr : o.GetComponents<Graphic>())
                if (gr->enabled() && gr->raycastTarget && inside) hits.push_back(gr);
            // A mask keeps points outside it from its children.
            return !(rt && HasMask(o) && !inside);
        };
        auto leave = [](GameObject&, RectTransform*, const Affine2&) {};
        Walk(canvas->gameObject(), top, InheritedGroups(*canvas), true, top, enter, leave);
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* UISystem::Raycast(Vector2 point) {
    const auto hits = RaycastAll(point);
    return hits.empty() ? nullptr : hits.front();
}

// --- pointer routing --------------------------------------------------------------------------------

bool UISystem::Under(Vector2 point, const Component& c) {
    Graphic* hit = Raycast(point);
    return hit && FindPressHandler(hit->gameObject()) == &c;
}

// Ends the current press: pointer up, then a click if still eligible and over the handler, then
// the end of any drag. press_ is cleared last because the steps before it read it.
void UISystem::Release(Vector2 position) {
    PointerEvent e{position, press_.pressPosition, position - press_.lastPosition};
    if (PointerHandler* h = Live(press_.press)) {
        h->OnPointerUp(e);
        if (press_.eligibleForClick && Under(position, *press_.press.get())) h->OnPointerClick(e);
    }
    if (press_.dragging)
        if (PointerHandler* d = Live(press_.drag)) d->OnEndDrag(e);
    press_ = {};
}

void UISystem::RoutePointer() {
    InputState& in = runtime_.input();
    const Vector2 p = in.pointerPosition();

    // Scrolling goes to whatever is under the pointer now and needs no press.
    if (in.scrollDelta() != Vector2{})
        if (Graphic* hit = Raycast(p))
            if (Component* c = FindHandler(hit->gameObject(), HandlerKind::Scroll))
                if (auto* h = dynamic_cast<PointerHandler*>(c)) h->OnScroll({p, p, {}}, in.scrollDelta());

    if (in.pointerDown()) {
        if (press_.active) {  // the release of the last press was missed
            press_.eligibleForClick = false;
            Release(press_.lastPosition);
        }
        if (Graphic* hit = Raycast(p)) {
            in.ClaimPointer();
            press_.active = true;
            press_.hit = hit->gameObject().ref();
            press_.pressPosition = press_.lastPosition = p;
            // Press and drag handlers are looked up separately, so a button inside a scrolling
            // view can supply the first and the view the second. Either may stay empty while the
            // press remains active.
            if (Component* c = FindPressHandler(hit->gameObject())) press_.press = Ref<Component>::From(c);
            if (Component* c = FindDragHandler(hit->gameObject())) press_.drag = Ref<Component>::From(c);
            const PointerEvent e{p, p, {}};
            // The drag handler hears of the press before the press handler does, and before it is
            // known whether a drag will follow.
            if (PointerHandler* d = Live(press_.drag)) d->OnInitializeDrag(e);
            if (PointerHandler* h = Live(press_.press)) h->OnPointerDown(e);
        }
    }
    if (!press_.active) return;
    // The pointer is neither down, held nor released this frame, so its release was never seen.
    // The press ends at the last known position without a click.
    if (!in.pointerHeld() && !in.pointerUp() && !in.pointerDown()) {
        press_.eligibleForClick = false;
        Release(press_.lastPosition);
        return;
    }

    if (p != press_.lastPosition) {
        const PointerEvent e{p, press_.pressPosition, p - press_.lastPosition};
        // Distance is measured from the press point, not the previous frame, so slow movement adds
        // up. With a threshold of 10, a press at (100, 100) starts dragging at (106, 108), exactly
        // 10 away.
        if (!press_.dragging && Live(press_.drag) &&
            Vector2::Distance(p, press_.pressPosition) >= dragThreshold) {
            press_.dragging = true;
            // The first drag event carries the whole travel since the press, (6, 8) in that
            // example, so the distance covered below the threshold isn't lost. OnDrag follows from
            // the next movement.
            const PointerEvent begin{p, press_.pressPosition, p - press_.pressPosition};
            Live(press_.drag)->OnBeginDrag(begin);
            // The drag takes the pointer over: the press ends without a click.
            if (press_.press.get() != press_.drag.get()) {
                if (PointerHandler* h = Live(press_.press)) h->OnPointerUp(e);
                press_.press.reset();
                press_.eligibleForClick = false;
            }
        } else if (press_.dragging) {
            if (PointerHandler* d = Live(press_.drag)) d->OnDrag(e);
        }
        if (PointerHandler* h = Live(press_.press)) {
            const bool inside = Under(p, *press_.press.get());
            // Enter and exit are sent on a change only; a press starts out as inside.
            if (inside != press_.inside) {
                press_.inside = inside;
                if (inside)
                    h->OnPointerEnter(e);
                else
                    h->OnPointerExit(e);
            }
        }
        press_.lastPosition = p;
    }

    // Runs after the movement above, so a final move is delivered before the release. A press and
    // release within one frame also arrives here and can still click.
    if (in.pointerUp()) Release(p);
}

// Hands the held press to another drag handler. The old drag is ended and a different press
// handler gets its pointer up before OnBeginDrag runs, so two components never drag at once.
bool UISystem::StartDrag(Component& handler) {
    if (!press_.active || !runtime_.input().pointerHeld()) return false;
    auto* h = dynamic_cast<PointerHandler*>(&handler);
    if (!h) return false;
    const Vector2 p = runtime_.input().pointerPosition();
    const PointerEvent e{p, p, {}};
    if (press_.dragging && press_.drag.get() != &handler)
        if (PointerHandler* old = Live(press_.drag)) old->OnEndDrag(e);
    if (press_.press.get() && press_.press.get() != &handler) {
        if (PointerHandler* pr = Live(press_.press)) pr->OnPointerUp(e);
        press_.press.reset();
    }
    press_.eligibleForClick = false;
    press_.drag = Ref<Component>::From(&handler);
    press_.dragging = true;
    // Both positions restart at the pointer, so the new handler's movement is measured from here
    // and not from the original press.
    press_.pressPosition = press_.lastPosition = p;
    h->OnBeginDrag(e);
    return true;
}

// --- frame ------------------------------------------------------------------------------------------

void UISystem::BeginFrame() {
    SyncLayers();
    LayoutAll();
    RoutePointer();
}

// Layer order is synced again as well, so a sortingOrder changed during the frame applies to this
// drawing.
void UISystem::Present() {
    SyncLayers();
    LayoutAll();
}

// Lays out first so the boxes are current. Several elements may share the name: one that fails a
// check is passed over and the search goes on.
std::optional<Vector2> UISystem::FindVisibleElementCentre(const std::string& objectName) {
    LayoutAll();
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    for (RectTransform* rect : runtime_.FindObjectsOfType<RectTransform>()) {
        GameObject& object = rect->gameObject();
        if (object.name != objectName || !object.activeInHierarchy()) continue;
        Canvas* canvas = rect->canvas();
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        // Group alphas multiply up the hierarchy: 0.5 under 0.5 gives 0.25, and a single zero
        // hides the element.
        float alpha = 1.0f;
        for (Transform* t = &object.transform(); t; t = t->parent())
            if (auto* group = t->gameObject().GetComponent<CanvasGroup>()) alpha *= group->alpha;
        if (alpha <= 0.0f) continue;
        const Rect box = rect->ScreenRect();
        // Boxes under one pixel in either direction are passed over, as are those whose centre
        // lies off screen even if an edge shows.
        if (box.width < 1.0f || box.height < 1.0f) continue;
        const Vector2 centre = box.center();
        if (!screen.Contains(centre)) continue;
        return centre;
    }
    return std::nullopt;
}

}  // namespace vk
