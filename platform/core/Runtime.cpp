/*
 * Runs a tree of objects and components: it awakens, starts, updates and destroys them, and drives
 * coroutines, subsystems and scene changes from one frame function. Callbacks can create, disable
 * or destroy anything, so work is mostly queued as raw pointers, swapped into a local batch and
 * checked again just before each call. Destruction has two stages: a request sets
 * destroyRequested_, and ProcessDestroyQueue later runs the callbacks and frees the memory.
 * structureVersion_ ties the parts together, since changes of shape move it and the per-frame call
 * lists are rebuilt when it differs. The flags awoken_, enabledCalled_ and started_ record which
 * callbacks a component has had.
 */
#include "platform/core/Runtime.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace vk {
namespace {
thread_local Runtime* gCurrent = nullptr;  // one runtime per thread (the solver runs several)

// Survivors keep their order, which the component lists rely on: look-ups by type expect ascending
// attachSeq_.
template <class T, class Pred>
void EraseIf(std::vector<T>& v, Pred pred) {
    v.erase(std::remove_if(v.begin(), v.end(), pred), v.end());
}
}  // namespace

// Runtimes on one thread nest like a stack: each remembers the one it displaced, so they must be
// destroyed in reverse order of creation.
Runtime::Runtime() : previous_(gCurrent) {
    gCurrent = this;
}

Runtime::~Runtime() {
    // Tear the world down through the normal path so every OnDestroy runs and listeners that
    // live in static channels unregister.
    for (auto& obj : objects_)
        if (!obj->transform().parent()) Destroy(obj.get());
    ProcessDestroyQueue();
    // Handles share the state and can outlive the runtime, so done is set before the coroutine
    // frame goes; otherwise IsRunning would stay true for ever.
    for (auto& r : routines_) {
        r.handle.promise().state->done = true;
        r.handle.destroy();
    }
    routines_.clear();
    objects_.clear();
    // The index holds raw pointers, so it is emptied before the subsystems die; a Get during their
    // destructors returns null.
    subsystemIndex_.clear();
    pendingSubsystems_.clear();
    while (!subsystems_.empty()) subsystems_.pop_back();  // reverse order of registration
    gCurrent = previous_;
}

// Aborts the process when the thread has no runtime, so callers that can do without one ask
// HasCurrent first.
Runtime& Runtime::Current() {
    if (!gCurrent) {
        Log::Error("No runtime exists; create a vk::Runtime first");
        std::abort();
    }
    return *gCurrent;
}

bool Runtime::HasCurrent() {
    return gCurrent != nullptr;
}

// Only the end of the outermost batch awakens anything. The list is swapped out first because
// Awake may attach more components, which by then awaken at once. A component may already have
// been awoken by an earlier one activating its object, hence the awoken_ test; those on inactive
// objects are left for OnActiveChanged.
Runtime::AwakeBatch::~AwakeBatch() {
    if (--r_.awakeBatchDepth_ > 0) return;
    std::vector<Component*> batch;
    batch.swap(r_.pendingAwake_);
    for (Component* c : batch)
        if (!c->destroyRequested_ && !c->awoken_ && c->owner_->activeInHierarchy()) r_.Awaken(*c);
}

// --- objects ---------------------------------------------------------------------------------

GameObject* Runtime::CreateObject(const std::string& name, Transform* parent) {
    auto obj = std::make_shared<GameObject>(*this, name);
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    if (parent) raw->transform().SetParent(parent, false);
    return raw;
}

// With a delay nothing is marked yet: the object stays fully alive until game time reaches the
// deadline, so at time 10 a delay of 2 falls due in the first frame whose time is 12 or more.
// Without one, the whole subtree is marked now, which hides it from Find and stops further calls,
// but only the top object is queued because ProcessDestroyQueue walks the subtree itself.
void Runtime::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->destroyRequested_) return;
    if (delay > 0.0f) {
        delayedDestroys_.push_back({obj->weak_from_this(), time_.time + delay});
        return;
    }
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyRequested_ = true;
        for (auto& c : o->components_) c->destroyRequested_ = true;
        for (Transform* t : o->transform().children()) stack.push_back(&t->gameObject());
    }
    destroyQueue_.push_back(obj);
}

void Runtime::Destroy(Component* c) {
    if (!c || c->destroyRequested_) return;
    c->destroyRequested_ = true;
    componentDestroyQueue_.push_back(c);
}

// Flushes the whole queue, so everything else waiting for the end of the frame is freed now too.
// Pointers to any of it are invalid after the call.
void Runtime::DestroyImmediate(GameObject* obj) {
    Destroy(obj);
    ProcessDestroyQueue();
}

GameObject* Runtime::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyRequested_ && o->activeInHierarchy() && o->name == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Runtime::FindObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyRequested_ && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    return out;
}

bool Runtime::IsLive(const Component& c) const {
    return !c.destroyRequested_ && c.owner_ && c.owner_->activeInHierarchy();
}

// --- lifecycle ---------------------------------------------------------------------------------

void Runtime::OnComponentAttached(Component& c) {
    components_.push_back(&c);
    // Numbers only grow and members are appended, so each type group stays sorted;
    // FindObjectOfType relies on this to stop early.
    c.attachSeq_ = nextAttachSeq_++;
    if (c.owner_)
        NoteStructureChanged(*c.owner_);
    else
        ++structureVersion_;
    // This gives the concrete type only if the component is fully constructed by the time it is
    // attached.
    const std::type_info* type = &typeid(c);
    // The size is the slot a new group would take: with three groups present, a new type gets
    // index 3. Groups are kept even when empty, so stored indices stay valid.
    auto [slot, added] = typeGroupIndex_.try_emplace(type, typeGroups_.size());
    if (added) typeGroups_.push_back({type, {}});
    typeGroups_[slot->second].members.push_back(&c);
    if (awakeBatchDepth_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    if (c.owner_->activeInHierarchy()) Awaken(c);
}

// The flag is set before the call so that activating the object from inside Awake does not awaken
// the component twice. The conditions are tested afterwards because Awake may destroy, disable or
// deactivate its own component.
void Runtime::Awaken(Component& c) {
    c.awoken_ = true;
    c.Awake();
    if (!c.destroyRequested_ && c.enabled_ && c.owner_->activeInHierarchy()) SetEnabledState(c, true);
}

// enabledCalled_ keeps OnEnable and OnDisable strictly paired: asking for the state already
// reached does nothing. It changes before the callback, so a nested request sees the new state.
void Runtime::SetEnabledState(Component& c, bool on) {
    if (on && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        ++structureVersion_;  // frame call lists skip components that were not enabled
        c.OnEnable();
        // Start runs once in a lifetime; startQueued_ prevents a second entry when a component is
        // switched off and on before the queue is run.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.push_back(&c);
        }
    } else if (!on && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

void Runtime::OnActiveChanged(GameObject& obj) {
    NoteStructureChanged(obj);
    // A copy is walked because callbacks may add components to the object and reallocate its list.
    std::vector<Component*> comps;
    for (auto& c : obj.components_) comps.push_back(c.get());
    bool active = obj.activeInHierarchy();
    for (Component* c : comps) {
        if (c->destroyRequested_) continue;
        if (active) {
            if (!c->awoken_) {
                if (awakeBatchDepth_ == 0) Awaken(*c);
            } else if (c->enabled_) {
                SetEnabledState(*c, true);
            }
        } else {
            SetEnabledState(*c, false);
            // Deactivation ends routines for good; activating the object again does not bring them
            // back.
            StopRoutines(*c);
        }
    }
}

void Runtime::OnComponentEnabledChanged(Component& c) {
    if (c.owner_)
        NoteStructureChanged(*c.owner_);
    else
        ++structureVersion_;
    // A component not yet awoken needs nothing here, because Awaken reads enabled_ itself.
    if (!c.awoken_ || c.destroyRequested_ || !c.owner_->activeInHierarchy()) return;
    SetEnabledState(c, c.enabled_);
}

void Runtime::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Component*> batch;
    // Components enabled by a Start call land in the fresh list and wait for the next run of this
    // method, which may be later in the same frame.
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        c->startQueued_ = false;
        if (c->destroyRequested_ || c->started_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again when it is next enabled
        c->started_ = true;
        c->Start();
    }
}

// --- frame loop ----------------------------------------------------------------------------------

// Components created during the calls wait for the next frame, as the list is made before them.
// Most members sit on inactive objects (hidden panels): while the structure stays as it was, only
// the enabled ones can be called, since enabling a component changes the structure. Once a call
// changes it, the rest of the frame goes through the whole list, as it was made.
void Runtime::CallEach(FrameCallList& list, unsigned char deafBit, void (Component::*call)()) {
    if (list.version != structureVersion_) {
        list.members.clear();
        list.enabled.clear();
        for (Component* c : components_)
            if (!(c->deafTo_ & deafBit)) {
                // enabled stores positions in members, not pointers, so the walk can continue in
                // the full list from the same place.
                if (c->enabledCalled_ && !c->destroyRequested_) list.enabled.push_back(list.members.size());
                list.members.push_back(c);
            }
        list.version = structureVersion_;
    }
    const unsigned long long freed = freedComponents_;
    const unsigned long long version = structureVersion_;
    // False when something was destroyed at once (DestroyImmediate): the rest of the list may be gone.
    auto callAt = [&](size_t i) {
        Component* c = list.members[i];
        if (c->started_ && c->enabledCalled_ && !c->destroyRequested_ && !(c->deafTo_ & deafBit))
            (c->*call)();
        return freedComponents_ == freed;
    };
    // A member found deaf to this call stays deaf: it leaves the enabled list, which is otherwise
    // walked unchanged until the structure changes (most members learn it on their first call).
    // Leaving early, the half-compacted list is rebuilt before its next use.
    size_t kept = 0;
    // Compacts in place while walking: if enabled is {0, 2, 5} and member 2 turns out deaf, 5
    // moves into the second slot and kept ends at 2.
    for (size_t k = 0; k < list.enabled.size(); ++k) {
        const size_t at = list.enabled[k];
        if (!callAt(at)) {
            list.version = ~0ull;
            return;
        }
        if (!(list.members[at]->deafTo_ & deafBit)) list.enabled[kept++] = at;
        if (structureVersion_ != version) {
            // The impossible version forces a rebuild next time. The rest of this pass starts
            // after the current member, so nobody is called twice, and it includes members that
            // were disabled when the list was made, as one may just have been enabled.
            list.version = ~0ull;
            for (size_t i = at + 1; i < list.members.size(); ++i)
                if (!callAt(i)) return;
            return;
        }
    }
    list.enabled.resize(kept);
}

void Runtime::Tick(float realDt) {
    Runtime* saved = gCurrent;
    gCurrent = this;
    inTick_ = true;
    if (realDt < 0) realDt = 0;
    time_.unscaledDeltaTime = realDt;
    time_.realtime += realDt;
    // The clamp comes before the scale: with a maximum of 0.1 and a timeScale of 2, a real step of
    // 0.5 gives 0.2 of game time, while realtime still advances by 0.5.
    float dt = std::min(realDt, time_.maximumDeltaTime) * time_.timeScale;
    time_.deltaTime = dt;
    time_.time += dt;

    for (auto& s : subsystems_) s->BeginFrame();

    fixedAccumulator_ += dt;
    const double step = time_.fixedDeltaTime;
    // Leftover time carries over: with a step of 0.02, a dt of 0.05 runs two steps and keeps 0.01.
    // The small tolerance stops rounding from postponing a step that is due, and a step of zero
    // skips the loop instead of never leaving it.
    while (step > 0 && fixedAccumulator_ >= step - 1e-9) {
        fixedAccumulator_ -= step;
        RunPendingStarts();
        time_.inFixedStep = true;
        // FixedUpdate sees the fixed step as deltaTime; the frame's value is put back after each
        // step.
        time_.deltaTime = time_.fixedDeltaTime;
        CallEach(fixedUpdates_, Component::kDeafFixedUpdate, &Component::FixedUpdate);
        for (auto& s : subsystems_) s->FixedStep(time_.fixedDeltaTime);
        time_.fixedTime += step;
        time_.inFixedStep = false;
        time_.deltaTime = dt;
    }

    // Needed again, since a short frame may have run no fixed step, and Update must not precede
    // Start.
    RunPendingStarts();
    CallEach(updates_, Component::kDeafUpdate, &Component::Update);
    ResumeRoutines();
    for (auto& s : subsystems_) s->Frame(dt, realDt);
    CallEach(lateUpdates_, Component::kDeafLateUpdate, &Component::LateUpdate);
    for (auto& s : subsystems_) s->Present();

    if (!delayedDestroys_.empty()) {
        std::vector<DelayedDestroy> due;
        for (auto& d : delayedDestroys_)
            if (d.at <= time_.time) due.push_back(d);
        EraseIf(delayedDestroys_, [&](const DelayedDestroy& d) { return d.at <= time_.time; });
        // The weak reference yields nothing if the object was freed before its deadline. The
        // others are queued and go in the pass just below.
        for (auto& d : due)
            if (auto o = d.target.lock()) Destroy(o.get());
    }
    ProcessDestroyQueue();
    FlushSceneLoad();
    for (auto& s : subsystems_) s->EndFrame();
    input_.EndFrame();
    ++time_.frameCount;
    inTick_ = false;
    // Subsystems added during the frame join only here, because growing the vector inside the
    // loops above would invalidate their iterators.
    if (!pendingSubsystems_.empty()) {
        for (auto& sub : pendingSubsystems_) subsystems_.push_back(std::move(sub));
        pendingSubsystems_.clear();
        SortSubsystems();
    }
    gCurrent = saved;
}

// --- routines ------------------------------------------------------------------------------------

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
    if (owner.destroyRequested_ || !owner.owner_ || !owner.owner_->activeInHierarchy()) {
        Log::Warning("A routine cannot start on the inactive or destroyed object '" +
                     (owner.owner_ ? owner.owner_->name : std::string("?")) + "'");
        return {};
    }
    // The runtime owns the coroutine frame from here on and must destroy it itself.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    h.promise().owner = owner.weak_from_this();
    // Copied out because the promise dies with the frame if the routine finishes at once.
    auto state = h.promise().state;
    // Started between frames (tools, tests), the next Tick already counts as "the next frame".
    routines_.push_back(
        {h, owner.weak_from_this(), &owner, inTick_ ? time_.frameCount : time_.frameCount - 1});
    // Runs the body up to its first wait. With frameCount at 7, a routine started inside Tick is
    // stamped 7 and passed over for the rest of that frame; started between frames it is stamped
    // 6, so the next Tick, still numbered 7, can resume it.
    h.resume();
    if (h.done()) {
        state->done = true;
        EraseIf(routines_, [&](const RoutineEntry& e) { return e.handle == h; });
        h.destroy();
    }
    return RoutineHandle(state);
}

// Only marks the routines, so handles report the end at once. The frames are destroyed later by
// ResumeRoutines, because the caller may be inside one of them and a running coroutine must not be
// destroyed.
void Runtime::StopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r.ownerRaw == &owner) {
            r.handle.promise().state->stopRequested = true;
            r.handle.promise().state->done = true;
        }
}

// Walks by index up to the size at entry, so routines started meanwhile are not visited. Finished
// entries only lose their handle during the loop and are erased after it, which keeps the indices
// steady.
void Runtime::ResumeRoutines() {
    size_t n = routines_.size();
    bool anyDead = false;
    for (size_t i = 0; i < n; ++i) {
        Routine::Handle h = routines_[i].handle;
        if (!h) continue;
        auto& p = h.promise();
        // The locked pointer also keeps the owner component alive while its routine runs.
        auto owner = routines_[i].owner.lock();
        if (p.state->stopRequested || !owner || owner->destroyRequested_ ||
            !owner->owner_->activeInHierarchy()) {
            p.state->done = true;
            h.destroy();
            routines_[i].handle = {};
            anyDead = true;
            continue;
        }
        // A routine started this frame waits at least until the next one.
        if (routines_[i].startFrame == time_.frameCount && p.wait != WaitKind::None) continue;
        bool ready = false;
        switch (p.wait) {
            case WaitKind::None:
            case WaitKind::Frame:
                ready = true;
                break;
            case WaitKind::GameTime:
                ready = time_.time >= p.until - 1e-9;
                break;
            case WaitKind::RealTime:
                ready = time_.realtime >= p.until - 1e-9;
                break;
            case WaitKind::Predicate:
                ready = !p.predicate || p.predicate();
                break;
            case WaitKind::Routine:
                ready = !p.waitFor || p.waitFor->done;
                break;
        }
        if (!ready) continue;
        // Cleared before resuming, because the body records its next wait in the same fields.
        p.wait = WaitKind::None;
        p.predicate = nullptr;
        p.waitFor = nullptr;
        h.resume();  // may start routines: routines_ can grow, so re-index afterwards
        // The coroutine stays suspended at its end, so done can still be asked and the frame must
        // be destroyed by hand.
        if (h.done()) {
            h.promise().state->done = true;
            h.destroy();
            routines_[i].handle = {};
            anyDead = true;
        }
    }
    if (anyDead) EraseIf(routines_, [](const RoutineEntry& e) { return !e.handle; });
}

// A change at the leaf of A/B/C that moves the version to 42 stores 42 in all three, while
// siblings keep their older number and can be seen as unchanged.
void Runtime::NoteStructureChanged(GameObject& object) {
    const unsigned long long version = ++structureVersion_;
    for (Transform* t = &object.transform(); t; t = t->parent()) t->gameObject().subtreeVersion_ = version;
}

// --- destruction ---------------------------------------------------------------------------------

void Runtime::ProcessDestroyQueue() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    ++structureVersion_;
    std::vector<GameObject*> deadObjects;
    std::vector<Component*> deadComponents;
    // Phase 1: callbacks. They may destroy more; keep going until nothing new is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<GameObject*> objs;
        objs.swap(destroyQueue_);
        for (GameObject* root : objs) {
            NoteStructureChanged(*root);
            // The list grows while it is walked, so parents come before their children in the
            // callbacks.
            std::vector<GameObject*> subtree{root};
            for (size_t i = 0; i < subtree.size(); ++i)
                for (Transform* t : subtree[i]->transform().children()) subtree.push_back(&t->gameObject());
            for (GameObject* o : subtree) {
                // Marked again to catch children attached after Destroy went through the subtree.
                o->destroyRequested_ = true;
                // The size is read on each turn, as a callback may add components to this object.
                for (size_t k = 0; k < o->components_.size(); ++k) {
                    Component* c = o->components_[k].get();
                    c->destroyRequested_ = true;
                    if (c->enabledCalled_) {
                        c->enabledCalled_ = false;
                        c->OnDisable();
                    }
                    if (c->awoken_) c->OnDestroy();
                    // Clearing the flag prevents a second OnDestroy when a child was queued
                    // separately from its parent, or a component separately from its object. It
                    // also tells phase 2 that the callbacks are over.
                    c->awoken_ = false;
                }
                deadObjects.push_back(o);
            }
        }
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            if (std::find(deadComponents.begin(), deadComponents.end(), c) != deadComponents.end()) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            c->awoken_ = false;
            if (c->owner_) NoteStructureChanged(*c->owner_);
            deadComponents.push_back(c);
        }
    }
    // Phase 2: unlink and free.
    auto dead = [](Component* c) { return c->destroyRequested_ && !c->awoken_; };
    // Lists of raw pointers are purged before any memory is released below.
    EraseIf(components_, dead);
    // Moves once per pass, however many components go; CallEach only checks whether it differs.
    ++freedComponents_;
    for (TypeGroup& g : typeGroups_) EraseIf(g.members, dead);
    EraseIf(pendingStart_, dead);
    EraseIf(pendingAwake_, dead);
    for (Component* c : deadComponents) {
        if (c->owner_->destroyRequested_) continue;  // freed with its object
        auto& list = c->owner_->components_;
        EraseIf(list, [&](const std::shared_ptr<Component>& p) { return p.get() == c; });
    }
    std::vector<std::shared_ptr<GameObject>> keepAlive;
    for (GameObject* o : deadObjects) {
        // Only the top of a dead subtree is unhooked, so that a surviving parent keeps no link to
        // a freed child.
        Transform* parent = o->transform().parent();
        if (parent && !parent->gameObject().destroyRequested_) o->transform().SetParent(nullptr, false);
    }
    // Holding the objects here delays their destructors until objects_ is compacted, so none runs
    // halfway through the erase.
    for (auto& o : objects_)
        if (o->destroyRequested_) keepAlive.push_back(o);
    EraseIf(objects_, [](const std::shared_ptr<GameObject>& o) { return o->destroyRequested_; });
    keepAlive.clear();  // frees objects and their components; their Refs read empty from now on
}

// --- scenes ----------------------------------------------------------------------------------------

void Runtime::LoadScene(const std::string& name) {
    // Only records the request: a later call before the flush replaces the name, and an empty name
    // counts as no request.
    pendingScene_ = name;
}

void Runtime::FlushSceneLoad() {
    if (pendingScene_.empty()) return;
    std::string name;
    // Emptied before the loader runs, so a LoadScene made by the loader or a listener is kept for
    // the next flush.
    name.swap(pendingScene_);
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->persistent()) roots.push_back(o.get());
    for (GameObject* o : roots) Destroy(o);
    // The old objects are gone before the subsystems are told and before the loader builds the new
    // ones.
    ProcessDestroyQueue();
    for (auto& s : subsystems_) s->SceneUnloaded();
    std::string old = activeScene_;
    // Set before loading, so code run by the loader reads the new name. It stays set if loading
    // fails, and the listeners are still called.
    activeScene_ = name;
    if (sceneLoader_) {
        if (!sceneLoader_(*this, name)) {
            ContentLoad content;
            Log::Error("Scene '" + name + "' could not be loaded");
        }
    }
    // Iterates a copy, so listeners may add or remove entries; one removed during the loop is
    // still called this time.
    auto listeners = sceneListeners_;
    for (auto& [id, f] : listeners) f(old, name);
}

int Runtime::AddActiveSceneChangedListener(std::function<void(const std::string&, const std::string&)> f) {
    int id = nextListenerId_++;
    sceneListeners_.emplace_back(id, std::move(f));
    return id;
}

void Runtime::RemoveActiveSceneChangedListener(int id) {
    EraseIf(sceneListeners_, [&](const auto& p) { return p.first == id; });
}

// The key is the type named in Add, so Get must ask for that same type and not for a base class. A
// replaced entry only loses the look-ups: the earlier subsystem stays in the frame loop.
void Runtime::IndexSubsystem(const std::type_info& type, Subsystem* s) {
    for (auto& entry : subsystemIndex_)
        if (*entry.first == type) {
            entry.second = s;  // a later one of the same type takes the look-ups
            return;
        }
    subsystemIndex_.emplace_back(&type, s);
}

// Stable, so subsystems with equal Order keep their relative order.
void Runtime::SortSubsystems() {
    std::stable_sort(subsystems_.begin(), subsystems_.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

}  // namespace vk
