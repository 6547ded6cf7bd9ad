#pragma once
// A scene object: name, tag, layer, active flag, a transform and components.
// Objects are owned by the Runtime; create them with Runtime::CreateObject or by instantiating a
// template, and remove them with Destroy (deferred to the end of the frame, children included).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace vk {

class Runtime;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Runtime& runtime, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Runtime& runtime() const { return runtime_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // The runtime's structure version when the shape of this object's subtree last changed, so
    // work that depends on one subtree (a canvas's layout) skips changes elsewhere.
    unsigned long long subtreeVersion() const { return subtreeVersion_; }
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool isDestroyed() const { return destroyRequested_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds an already constructed component (the template loader uses it).
    Component* AddComponent(std::shared_ptr<Component> component);
    // Room for `count` components, for a builder that knows how many it will add.
    void ReserveComponents(size_t count) { components_.reserve(count); }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyRequested_)
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyRequested_)
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Searches this object first, then descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Searches this object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    // Calls f(Component*) for every component, in the order added (destroyed ones excluded);
    // f must not add or remove components.
    template <class F>
    void ForEachComponent(F&& f) const {
        for (auto& c : components_)
            if (!c->destroyRequested_) f(c.get());
    }
    // Every component, in the order added (destroyed ones excluded).
    std::vector<Component*> AllComponents() const;
    // The same into `out` (cleared first), for callers that keep one list for many calls.
    void CollectComponents(std::vector<Component*>& out) const;
    Component* GetComponentByTypeName(const std::string& typeName) const;

    Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }

    // Survives scene changes (root objects only; a child is re-parented to the root first).
    void MarkPersistent();
    bool persistent() const { return persistent_; }

    // Runtime internals.
    void OnParentChanged();

private:
    friend class Runtime;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::shared_ptr<Component> c);
    void RefreshActiveInHierarchy();

    Runtime& runtime_;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool persistent_ = false;
    unsigned long long subtreeVersion_ = 0;
};

}  // namespace vk
