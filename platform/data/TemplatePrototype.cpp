/*
 * Turns a template into flat records and makes copies by replaying them. Make builds the tree once
 * in a scratch runtime, Take writes it down with indexes in place of pointers, and Verify accepts
 * the records only if a trial copy gives the same ones back. Build, shared by Verify and
 * Instantiate, works in stages: objects, components, field values, then active flags. The indexes
 * are positions in objects_ and parts_, so both vectors must keep the order Take gives them.
 */
#include "platform/data/TemplatePrototype.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/data/TemplateBuilder.h"

namespace vk {

std::shared_ptr<const TemplatePrototype> TemplatePrototype::Make(const Template& tpl) {
    auto prototype = std::make_shared<TemplatePrototype>();
    bool ok = false;
    Runtime scratch;  // current until it goes; nothing in it is ever awoken
    {
        // The inner block sets the order of teardown: the builder first, then the batch, then the
        // scratch runtime both were given.
        Runtime::AwakeBatch hold(scratch);
        TemplateBuilder builder(scratch);
        std::vector<GameObject*> roots;
        if (tpl.isScene)
            roots = builder.BuildScene(tpl);
        else if (GameObject* root = builder.BuildTemplate(tpl, nullptr))
            roots.push_back(root);
        // Take records references as indexes, so they have to point at their targets by now.
        builder.ResolveReferences();
        if (!roots.empty()) {
            ok = prototype->Take(roots) && prototype->Verify(scratch);
            // Gone before the batch ends, so none of it wakes up.
            for (GameObject* root : roots) scratch.DestroyImmediate(root);
        }
    }
    if (!ok) return nullptr;
    return prototype;
}

bool TemplatePrototype::Take(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> tree = roots;
    // Breadth-first walk over a vector that grows as it goes: an index stays valid when push_back
    // reallocates, where an iterator would not.
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* child : tree[i]->transform().children()) tree.push_back(&child->gameObject());
    // Creation order, which is the runtime's object order.
    std::unordered_map<const GameObject*, int> objectIndex;
    // The zeros are placeholders. At first the map only tells whether an object belongs to the
    // tree; the real indexes follow once the order is known.
    for (GameObject* o : tree) objectIndex.emplace(o, 0);
    std::vector<GameObject*> ordered;
    for (const auto& o : roots.front()->runtime().Objects())
        if (objectIndex.count(o.get())) ordered.push_back(o.get());
    for (size_t i = 0; i < ordered.size(); ++i) objectIndex[ordered[i]] = static_cast<int>(i);

    std::vector<std::pair<Component*, int>> components;
    for (GameObject* o : ordered)
        for (Component* c : o->AllComponents()) components.emplace_back(c, objectIndex[o]);
    // Components were gathered object by object, but attachment can alternate between objects. If
    // object 0 has parts with attach order 1 and 4 and object 1 has one with 2, the sorted owners
    // are 0, 1, 0.
    std::sort(components.begin(), components.end(),
              [](const auto& a, const auto& b) { return a.first->attachOrder() < b.first->attachOrder(); });
    std::unordered_map<const Component*, int> componentIndex;
    for (size_t k = 0; k < components.size(); ++k)
        componentIndex.emplace(components[k].first, static_cast<int>(k));

    for (GameObject* o : ordered) {
        Object rec;
        rec.name = o->name;
        rec.tag = o->tag;
        rec.layer = o->layer;
        rec.active = o->activeSelf();
        Transform* parent = o->transform().parent();
        const bool isRoot = std::find(roots.begin(), roots.end(), o) != roots.end();
        // A root gets -1, which Build replaces with the caller's parent. Any other object was
        // reached through its parent, so the lookup finds a real index.
        rec.parent = isRoot ? -1 : objectIndex[&parent->gameObject()];
        rec.position = o->transform().localPosition();
        rec.rotation = o->transform().localRotation();
        rec.scale = o->transform().localScale();
        rec.hasChanged = o->transform().hasChanged;
        objects_.push_back(std::move(rec));
    }
    const FieldRecording::ObjectIndex indexOfObject = [&](const GameObject* o) {
        auto it = objectIndex.find(o);
        return it == objectIndex.end() ? -1 : it->second;
    };
    const FieldRecording::ComponentIndex indexOfComponent = [&](const Component* c) {
        auto it = componentIndex.find(c);
        return it == componentIndex.end() ? -1 : it->second;
    };
    for (auto& [c, object] : components) {
        Part part;
        part.object = object;
        part.create = ComponentRegistry::Find(c->TypeName());
        part.enabled = c->enabled();
        if (!part.create || !part.fields.Record(*c, indexOfObject, indexOfComponent)) return false;
        ++objects_[static_cast<size_t>(object)].components;
        parts_.push_back(std::move(part));
    }
    return true;
}

// A component that reads back other fields than it writes cannot be copied from its record: a
// trial copy must take every record whole and give the same records again.
bool TemplatePrototype::Verify(Runtime& scratch) const {
    std::vector<Component*> parts;
    bool ok = true;
    // The trial copy goes into the same scratch runtime, still inside Make's batch, so it does not
    // wake up either.
    const std::vector<GameObject*> made = Build(scratch, nullptr, parts, ok);
    if (ok) {
        std::unordered_map<const GameObject*, int> objectIndex;
        // Build returns objects and parts in record order, so a position here means the same as an
        // index in the records and the two recordings can be compared directly.
        for (size_t i = 0; i < made.size(); ++i) objectIndex.emplace(made[i], static_cast<int>(i));
        std::unordered_map<const Component*, int> componentIndex;
        for (size_t k = 0; k < parts.size(); ++k) componentIndex.emplace(parts[k], static_cast<int>(k));
        const FieldRecording::ObjectIndex indexOfObject = [&](const GameObject* o) {
            auto it = objectIndex.find(o);
            return it == objectIndex.end() ? -1 : it->second;
        };
        const FieldRecording::ComponentIndex indexOfComponent = [&](const Component* c) {
            auto it = componentIndex.find(c);
            return it == componentIndex.end() ? -1 : it->second;
        };
        for (size_t k = 0; k < parts.size() && ok; ++k) {
            FieldRecording again;
            ok = again.Record(*parts[k], indexOfObject, indexOfComponent) && again == parts_[k].fields;
        }
    }
    for (size_t i = 0; i < made.size(); ++i)
        if (objects_[i].parent < 0) scratch.DestroyImmediate(made[i]);
    return ok;
}

// The ok flag is not consulted: Make hands out a prototype only after Verify has seen every record
// play in full.
GameObject* TemplatePrototype::Instantiate(Runtime& runtime, Transform* parent) const {
    std::vector<Component*> parts;
    bool ok = true;
    const std::vector<GameObject*> made = Build(runtime, parent, parts, ok);
    return made.empty() ? nullptr : made[0];
}

std::vector<GameObject*> TemplatePrototype::Build(Runtime& runtime, Transform* parent,
                                                  std::vector<Component*>& parts, bool& ok) const {
    std::vector<GameObject*> made(objects_.size());
    for (size_t i = 0; i < objects_.size(); ++i) {
        const Object& o = objects_[i];
        // Parents come before their children in objects_, so made already holds the parent. With
        // parents -1, 0, 0, 1 the fourth object hangs under the second, made two steps earlier.
        GameObject* g = runtime.CreateObject(
            o.name, o.parent < 0 ? parent : &made[static_cast<size_t>(o.parent)]->transform());
        g->ReserveComponents(static_cast<size_t>(o.components));
        g->tag = o.tag;
        g->layer = o.layer;
        Transform& t = g->transform();
        t.SetLocalPosition(o.position);
        t.SetLocalRotation(o.rotation);
        t.SetLocalScale(o.scale);
        made[i] = g;
    }
    parts.assign(parts_.size(), nullptr);
    for (size_t k = 0; k < parts_.size(); ++k) {
        std::shared_ptr<Component> c = (*parts_[k].create)();
        parts[k] = c.get();
        made[static_cast<size_t>(parts_[k].object)]->AddComponent(std::move(c));
        if (!parts_[k].enabled) parts[k]->SetEnabled(false);
    }
    const FieldRecording::ObjectAt objectAt = [&](int i) { return made[static_cast<size_t>(i)]; };
    const FieldRecording::ComponentAt componentAt = [&](int k) { return parts[static_cast<size_t>(k)]; };
    // Fields wait until all components exist, since a record may refer to a part with a higher
    // index. One failure does not stop the rest from playing.
    for (size_t k = 0; k < parts_.size(); ++k)
        if (!parts_[k].fields.Play(*parts[k], objectAt, componentAt)) ok = false;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i].active) made[i]->SetActive(false);
        // Written last, so the recorded flag stands whatever the calls above did to it.
        made[i]->transform().hasChanged = objects_[i].hasChanged;
    }
    return made;
}

}  // namespace vk
