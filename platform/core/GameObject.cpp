/*
 * Keeps an object's component list and its effective active state, and tells the runtime when
 * either changes. Components marked for destruction stay in the list but are skipped by the
 * lookups. A change of the active flag or of the parent goes down the subtree, because a child's
 * effective state depends on its parent's.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace vk {

GameObject::GameObject(Runtime& runtime, std::string n)
    : name(std::move(n)), runtime_(runtime), transform_(*this) {}

GameObject::~GameObject() = default;

// Owner and list entry are set before the runtime is told, so its handler sees a component that
// already belongs to this object. The reference is taken first because the move empties `c`.
void GameObject::Attach(std::shared_ptr<Component> c) {
    c->owner_ = this;
    Component& added = *c;
    components_.push_back(std::move(c));
    runtime_.OnComponentAttached(added);
}

Component* GameObject::AddComponent(std::shared_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

std::vector<Component*> GameObject::AllComponents() const {
    std::vector<Component*> out;
    CollectComponents(out);
    return out;
}

void GameObject::CollectComponents(std::vector<Component*>& out) const {
    out.clear();
    out.reserve(components_.size());
    for (auto& c : components_)
        if (!c->destroyRequested_) out.push_back(c.get());
}

Component* GameObject::GetComponentByTypeName(const std::string& typeName) const {
    for (auto& c : components_)
        if (!c->destroyRequested_ && typeName == c->TypeName()) return c.get();
    return nullptr;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    runtime_.NoteStructureChanged(*this);
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* p = transform_.parent();
    // An active child under an inactive parent gives true && false, so it is inactive although its
    // own flag stays set.
    bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        runtime_.OnActiveChanged(*this);
    }
    // Parent before children: each child reads the value just stored here.
    for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    runtime_.NoteStructureChanged(*this);
    RefreshActiveInHierarchy();
}

void GameObject::MarkPersistent() {
    // Detached first, so the flag is set on a root object.
    if (transform_.parent()) transform_.SetParent(nullptr, true);
    persistent_ = true;
}

}  // namespace vk
