#pragma once
// Builds objects from template JSON: nested instances, overrides, ids and paths, components through
// the registry. Used by Templates, SceneLoading and cloning; run it inside a Runtime::AwakeBatch and
// call ResolveReferences() once everything is built, before the batch ends.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/Templates.h"

namespace vk {

class Component;
class Runtime;

class TemplateBuilder {
public:
    explicit TemplateBuilder(Runtime& runtime);
    ~TemplateBuilder();
    TemplateBuilder(const TemplateBuilder&) = delete;
    TemplateBuilder& operator=(const TemplateBuilder&) = delete;

    // The template's tree under parent; null when its root cannot be built.
    GameObject* BuildTemplate(const Template& tpl, Transform* parent);
    // A scene file's top-level objects, in file order.
    std::vector<GameObject*> BuildScene(const Template& scene);
    // A tree held by the caller, named `file` in messages. `outside` gives ids to objects beyond
    // the tree that its references may name.
    GameObject* BuildTree(const OrderedJson& root, const std::string& file, Transform* parent,
                          const std::unordered_map<std::string, GameObject*>& outside);

    // The second pass: object and component references and event lists.
    void ResolveReferences();

private:
    struct Scope;
    struct Fixup {
        Component* component;
        const OrderedJson* fields;
        Scope* scope;
    };

    Scope& NewScope(const std::string& file);
    GameObject* BuildNode(const OrderedJson& node, Transform* parent, Scope& scope, const std::string& at);
    GameObject* BuildInstance(const OrderedJson& node, Transform* parent, Scope& scope,
                              const std::string& at);
    void ApplyProperties(GameObject& obj, const OrderedJson& props, Scope& scope, bool instanceNode);
    void AddComponents(GameObject& obj, const OrderedJson& list, Scope& scope);
    void AddChildren(GameObject& obj, const OrderedJson& list, Scope& scope);
    void ReadComponent(Component& c, const OrderedJson& fields, Scope& scope);
    void ApplyOverrides(GameObject& instanceRoot, const OrderedJson& overrides, Scope& scope);
    void RegisterId(const OrderedJson& id, GameObject& obj, Scope& scope);

    Runtime& runtime_;
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<std::shared_ptr<const Template>> held_;  // nested templates whose JSON fixups point into
    std::vector<Fixup> fixups_;
    std::vector<std::string> building_;  // template paths being built, to stop a template containing itself
};

}  // namespace vk
