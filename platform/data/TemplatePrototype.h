#pragma once
// A template (or a scene's list of trees) built once and taken down as plain data: its objects in
// creation order (name, tag, layer, active flag, local pose, parent), its components in attachment
// order (type, enabled flag, recorded fields). Copies are made from that data alone, without reading the
// template's JSON, nested templates or overrides again, and come out as the builder would have made them: the
// same objects, components, field values and order, so a copy plays exactly like a built tree.
//
// The data is immutable once made, so one prototype serves every runtime on every thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/FieldRecording.h"
#include "platform/data/Templates.h"

namespace vk {

class Runtime;

class TemplatePrototype {
public:
    // Builds `tpl` in a runtime of its own where nothing wakes up, and records it. Null when the
    // tree cannot be copied from data (a component reads other fields than it writes, or refers
    // outside the tree); such a template is simply built each time.
    static std::shared_ptr<const TemplatePrototype> Make(const Template& tpl);

    // A copy under `parent` in `runtime`, inside the caller's awake batch. For a scene, every tree
    // is a root and the first root is returned.
    GameObject* Instantiate(Runtime& runtime, Transform* parent) const;

private:
    struct Object {
        std::string name, tag;
        int layer = 0;
        bool active = true;
        int parent = -1;  // index of an earlier object; -1 for a root
        Vector2 position{}, scale{1, 1};
        float rotation = 0;
        bool hasChanged = true;
        int components = 0;  // how many parts belong to it
    };
    struct Part {
        int object = 0;
        const ComponentRegistry::Factory* create = nullptr;
        bool enabled = true;
        FieldRecording fields;
    };
    bool Take(const std::vector<GameObject*>& roots);
    bool Verify(Runtime& scratch) const;
    // Every object made, in creation order (roots among them).
    std::vector<GameObject*> Build(Runtime& runtime, Transform* parent, std::vector<Component*>& parts,
                                   bool& ok) const;

    std::vector<Object> objects_;
    std::vector<Part> parts_;
};

}  // namespace vk
