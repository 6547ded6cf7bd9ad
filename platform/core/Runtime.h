#pragma once
// The runtime: owns every object, runs the lifecycle and the frame loop, keeps time, routines,
// scenes and the engine subsystems. One runtime is current at a time (Runtime::Current()); tests
// make their own.
//
// One frame (Tick):
//   fixed steps: [Start pending] -> FixedUpdate -> subsystems' FixedStep (physics, contacts)
//   [Start pending] -> Update -> routines -> subsystems' Frame -> LateUpdate -> subsystems' Present
//   -> delayed destroys due -> deferred destruction -> pending scene load -> subsystems' EndFrame
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Time.h"

namespace vk {

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // --- objects -----------------------------------------------------------------------------
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    // Deferred to the end of the frame; the whole subtree goes, each component's OnDestroy runs.
    void Destroy(GameObject* obj, float delaySeconds = 0.0f);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* obj);

    GameObject* Find(const std::string& name) const;  // first active object with that name
    std::vector<GameObject*> FindObjectsWithTag(const std::string& tag) const;
    // Look-ups go through the components grouped by concrete type: only groups whose type is a T
    // are visited, in creation order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* best = nullptr;
        unsigned long long bestSeq = ~0ull;
        for (const TypeGroup& g : typeGroups_) {
            if (g.members.empty() || !ComponentCast<T>(g.members.front())) continue;
            for (Component* c : g.members) {
                if (c->attachSeq_ >= bestSeq) break;
                if (!c->destroyRequested_ && (includeInactive || c->gameObject().activeInHierarchy())) {
                    best = ComponentCast<T>(c);
                    bestSeq = c->attachSeq_;
                    break;
                }
            }
        }
        return best;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        int groups = 0;
        for (const TypeGroup& g : typeGroups_) {
            if (g.members.empty() || !ComponentCast<T>(g.members.front())) continue;
            ++groups;
            for (Component* c : g.members)
                if (!c->destroyRequested_ && (includeInactive || c->gameObject().activeInHierarchy()))
                    out.push_back(ComponentCast<T>(c));
        }
        if (groups > 1)
            std::sort(out.begin(), out.end(), [](const T* a, const T* b) {
                return static_cast<const Component*>(a)->attachSeq_ <
                       static_cast<const Component*>(b)->attachSeq_;
            });
        return out;
    }
    const std::vector<std::shared_ptr<GameObject>>& Objects() const { return objects_; }
    size_t ComponentCount() const { return components_.size(); }

    // While an AwakeBatch is alive, new components wait; they are awoken together when it ends
    // (template instantiation builds the whole tree first).
    class AwakeBatch {
    public:
        explicit AwakeBatch(Runtime& r) : r_(r) { ++r_.awakeBatchDepth_; }
        ~AwakeBatch();
        AwakeBatch(const AwakeBatch&) = delete;
        AwakeBatch& operator=(const AwakeBatch&) = delete;

    private:
        Runtime& r_;
    };

    // --- frame loop ----------------------------------------------------------------------------
    // Advances one frame of realDt seconds (clamped to maximumDeltaTime for game time).
    void Tick(float realDt);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    InputState& input() { return input_; }
    Random& random() { return random_; }

    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutines(const Component& owner);
    size_t RoutineCount() const { return routines_.size(); }

    // --- scenes -----------------------------------------------------------------------------
    // Replaces the current scene at the end of the frame. The loader builds the new scene's objects.
    void LoadScene(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    using SceneLoader = std::function<bool(Runtime&, const std::string& sceneName)>;
    void SetSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
    // Called after a scene change with the old and the new scene name.
    int AddActiveSceneChangedListener(std::function<void(const std::string&, const std::string&)> f);
    void RemoveActiveSceneChangedListener(int id);
    // Performs a pending scene change now (tools and tests call it between frames).
    void FlushSceneLoad();

    // --- subsystems ---------------------------------------------------------------------------
    template <class T>
    T* Get() const {
        return static_cast<T*>(FindSubsystem(typeid(T)));
    }
    // Usable at once through Get<T>(); one added during a frame joins the frame loop at its end.
    template <class T>
    T& Add(std::unique_ptr<T> s) {
        T& ref = *s;
        IndexSubsystem(typeid(T), s.get());
        if (inTick_) {
            pendingSubsystems_.push_back(std::move(s));
        } else {
            subsystems_.push_back(std::move(s));
            SortSubsystems();
        }
        return ref;
    }
    template <class T, class... Args>
    T& GetOrAdd(Args&&... args) {
        if (T* t = Get<T>()) return *t;
        return Add(std::make_unique<T>(std::forward<Args>(args)...));
    }

    // --- internal, used by GameObject/Component ----------------------------------------------
    void OnComponentAttached(Component& c);
    void OnActiveChanged(GameObject& obj);
    void OnComponentEnabledChanged(Component& c);
    // Counts changes of the object tree's shape: components added or destroyed, objects activated
    // or deactivated, components enabled or disabled, parents and sibling orders changed. Work
    // that depends only on the tree's shape (and its own inputs) is redone only when it moves.
    unsigned long long structureVersion() const { return structureVersion_; }
    // A change of shape at `object`: the version moves on, and `object` and its ancestors take
    // it as their subtree version (GameObject::subtreeVersion).
    void NoteStructureChanged(GameObject& object);
    // Called inside a physics subsystem's FixedStep to deliver contacts with safe iteration.
    bool IsLive(const Component& c) const;

private:
    void RunPendingStarts();
    void ResumeRoutines();
    void ProcessDestroyQueue();
    void Awaken(Component& c);
    void SetEnabledState(Component& c, bool on);
    void SortSubsystems();
    // A handful of subsystems, looked up many times a frame: a short list compared by type is
    // cheaper than hashing the type's name for a map.
    Subsystem* FindSubsystem(const std::type_info& type) const {
        for (const auto& [t, s] : subsystemIndex_)
            if (*t == type) return s;
        return nullptr;
    }
    void IndexSubsystem(const std::type_info& type, Subsystem* s);
    // The components that may take one per-frame call, in creation order. Made again whenever the
    // tree's shape has changed; classes found not to take the call are left out then.
    struct FrameCallList {
        std::vector<Component*> members;
        std::vector<size_t> enabled;  // indices of the members enabled when the list was made
        unsigned long long version = ~0ull;
    };
    void CallEach(FrameCallList& list, unsigned char deafBit, void (Component::*call)());

    struct RoutineEntry {
        Routine::Handle handle;
        std::weak_ptr<Component> owner;
        Component* ownerRaw = nullptr;
        long long startFrame = 0;
    };
    struct DelayedDestroy {
        std::weak_ptr<GameObject> target;
        double at;
    };

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; compacted at the end of frame
    struct TypeGroup {
        const std::type_info* type;
        std::vector<Component*> members;  // creation order
    };
    std::vector<TypeGroup> typeGroups_;
    std::unordered_map<const std::type_info*, size_t> typeGroupIndex_;
    unsigned long long nextAttachSeq_ = 1;
    unsigned long long structureVersion_ = 0;
    unsigned long long freedComponents_ = 0;  // counts frees, so a call list knows it went stale
    FrameCallList fixedUpdates_, updates_, lateUpdates_;
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<RoutineEntry> routines_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::vector<std::unique_ptr<Subsystem>> pendingSubsystems_;
    std::vector<std::pair<const std::type_info*, Subsystem*>> subsystemIndex_;
    std::vector<std::pair<int, std::function<void(const std::string&, const std::string&)>>> sceneListeners_;
    int nextListenerId_ = 1;
    int awakeBatchDepth_ = 0;
    bool inTick_ = false;
    TimeState time_;
    InputState input_;
    Random random_;
    double fixedAccumulator_ = 0.0;
    std::string activeScene_;
    std::string pendingScene_;
    SceneLoader sceneLoader_;
    Runtime* previous_ = nullptr;
};

// Shorthands for the current runtime.
inline void Destroy(GameObject* obj, float delay = 0.0f) {
    Runtime::Current().Destroy(obj, delay);
}
inline void Destroy(Component* c) {
    Runtime::Current().Destroy(c);
}

}  // namespace vk
