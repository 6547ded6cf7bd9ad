/*
 * Turns template and scene JSON into live objects in two passes. BuildNode creates an object, or
 * passes a node with a "template" key to BuildInstance, which builds the named file through
 * BuildTemplate; ApplyProperties then fills the object in and recurses into its children. Each
 * file being built has its own Scope for ids and paths. A reference may name an object that comes
 * later, so ReadComponent records a fixup for it, and ResolveReferences has to be called after
 * building. Fixups point into the JSON, which must therefore outlive that call.
 */
#include "platform/data/TemplateBuilder.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/ComponentSelector.h"
#include "platform/data/LayerNames.h"
#include "platform/data/TemplateReader.h"

namespace vk {
namespace {
// Walks "a/b/c" one exact child name at a time (unlike Transform::Find, which searches deep).
GameObject* FindByPath(GameObject& start, const std::string& path) {
    // An empty path gives `start` itself, and a name without a match ends the walk with null.
    // Where siblings share a name the first is taken, with no going back: for "a/b" only the first
    // "a" is searched for "b".
    GameObject* at = &start;
    size_t pos = 0;
    while (at && pos < path.size()) {
        size_t slash = path.find('/', pos);
        std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        GameObject* next = nullptr;
        for (Transform* child : at->transform().children())
            if (child->gameObject().name == part) {
                next = &child->gameObject();
                break;
            }
        at = next;
        pos = slash == std::string::npos ? path.size() : slash + 1;
    }
    return at;
}

// The keys ApplyProperties accepts without a warning. A newly supported property has to be listed
// here too, or it is reported as unknown.
constexpr const char* kObjectKeys[] = {"id",         "name",     "tag",      "layer",
                                       "active",     "position", "rotation", "scale",
                                       "components", "children", "template", "overrides"};
}  // namespace

// One file's ids and paths: references written in a file name objects of that file (an instance's
// own objects included, by path through it), never objects of the templates it places.
struct TemplateBuilder::Scope final : TemplateRefResolver {
    std::string file;
    bool scene = false;
    GameObject* root = nullptr;      // a template's root; paths start below it
    std::vector<GameObject*> roots;  // a scene's top-level objects; a path starts with one's name
    std::unordered_map<std::string, GameObject*> ids;

    GameObject* ByPath(const std::string& path, std::string& error) const {
        GameObject* found = nullptr;
        if (scene) {
            // "Ship/Gun" splits into head "Ship" and rest "Gun"; plain "Ship" leaves the rest
            // empty, which finds the root itself. Roots may share a name: when the rest is not
            // found under one, the next is tried.
            std::string head = path.substr(0, path.find('/'));
            std::string rest = head.size() < path.size() ? path.substr(head.size() + 1) : "";
            for (GameObject* r : roots)
                if (r->name == head && (found = FindByPath(*r, rest))) break;
        } else if (root && !path.empty()) {
            found = FindByPath(*root, path);
        }
        if (!found) error = "no object at path '" + path + "'";
        return found;
    }

    // A bare string is a path, not an id. In an object, a string "ref" settles the result even
    // when its id is unknown; "path" is not tried then.
    GameObject* ResolveObject(const OrderedJson& j, std::string& error) override {
        if (j.is_string()) return ByPath(j.get<std::string>(), error);
        if (j.is_object()) {
            auto ref = j.find("ref");
            if (ref != j.end() && ref->is_string()) {
                auto it = ids.find(ref->get<std::string>());
                if (it != ids.end()) return it->second;
                error = "no object has id '" + ref->get<std::string>() + "'";
                return nullptr;
            }
            auto path = j.find("path");
            if (path != j.end() && path->is_string()) return ByPath(path->get<std::string>(), error);
        }
        error = R"(not a reference ({"ref":"id"}, {"path":"a/b"} or "a/b"))";
        return nullptr;
    }

    // The object's path in this file: below a template's root (the root goes by its name), from
    // the top level in a scene.
    std::string PathOf(const GameObject& obj) const {
        if (&obj == root) return obj.name;
        std::string path = obj.name;
        // Below a template root "Ship", a Barrel under Gun gives "Gun/Barrel". In a scene `root`
        // stays null, so the walk goes up to the top-level object.
        for (Transform* t = obj.transform().parent(); t && &t->gameObject() != root; t = t->parent())
            path = t->gameObject().name + "/" + path;
        return path;
    }
    std::string Where(const GameObject& obj) const { return file + ": " + PathOf(obj); }
    // How to name a node not built yet.
    std::string ChildPlace(GameObject& parent, const std::string& what) const {
        return &parent == root ? file + ": " + what : Where(parent) + "/" + what;
    }
};

TemplateBuilder::TemplateBuilder(Runtime& runtime) : runtime_(runtime) {}
TemplateBuilder::~TemplateBuilder() = default;

// Scopes are allocated one by one, so the addresses kept in fixups stay valid while scopes_ grows
// with nested templates.
TemplateBuilder::Scope& TemplateBuilder::NewScope(const std::string& file) {
    scopes_.push_back(std::make_unique<Scope>());
    scopes_.back()->file = file;
    return *scopes_.back();
}

GameObject* TemplateBuilder::BuildTemplate(const Template& tpl, Transform* parent) {
    Scope& scope = NewScope(tpl.path);
    // building_ lists the files being built, outermost first, for the check in BuildInstance. The
    // entry is removed afterwards, so the same template can be placed twice side by side.
    building_.push_back(tpl.path);
    GameObject* root = BuildNode(tpl.json, parent, scope, tpl.path + ": the root");
    building_.pop_back();
    return root;
}

std::vector<GameObject*> TemplateBuilder::BuildScene(const Template& sceneFile) {
    Scope& scope = NewScope(sceneFile.path);
    scope.scene = true;
    std::vector<GameObject*> built;
    auto objects = sceneFile.json.find("objects");
    if (objects == sceneFile.json.end() || !objects->is_array()) {
        Log::Error(sceneFile.path + ": \"objects\" is not a list");
        return built;
    }
    building_.push_back(sceneFile.path);
    for (size_t i = 0; i < objects->size(); ++i)
        if (GameObject* o = BuildNode((*objects)[i], nullptr, scope,
                                      sceneFile.path + ": objects[" + std::to_string(i) + "]")) {
            scope.roots.push_back(o);
            built.push_back(o);
        }
    building_.pop_back();
    return built;
}

// Builds a tree whose references may also name existing objects, given by id in `outside`. These
// ids enter the scope first, so a node that declares the same id is reported as a duplicate.
// `root` must live until ResolveReferences has run.
GameObject* TemplateBuilder::BuildTree(const OrderedJson& root, const std::string& file, Transform* parent,
                                       const std::unordered_map<std::string, GameObject*>& outside) {
    Scope& scope = NewScope(file);
    scope.ids = outside;
    return BuildNode(root, parent, scope, file + ": the root");
}

GameObject* TemplateBuilder::BuildNode(const OrderedJson& node, Transform* parent, Scope& scope,
                                       const std::string& at) {
    if (!node.is_object()) {
        Log::Error(at + " is not an object");
        return nullptr;
    }
    // An instance node creates no object of its own: the root of the placed template stands in its
    // place.
    if (node.contains("template")) return BuildInstance(node, parent, scope, at);
    auto name = node.find("name");
    GameObject* obj = runtime_.CreateObject(
        name != node.end() && name->is_string() ? name->get<std::string>() : std::string("GameObject"),
        parent);
    // Only the first object of a file becomes its root. This has to be set before ApplyProperties,
    // which builds the children and names places relative to the root in its messages.
    if (!scope.scene && !scope.root) scope.root = obj;
    ApplyProperties(*obj, node, scope, false);
    return obj;
}

GameObject* TemplateBuilder::BuildInstance(const OrderedJson& node, Transform* parent, Scope& scope,
                                           const std::string& at) {
    const OrderedJson& ref = node["template"];
    if (!ref.is_string()) {
        Log::Error(at + ": \"template\" is not a resource path");
        return nullptr;
    }
    std::string path = ref.get<std::string>();
    // If A places B and B places A, building_ is [A, B] when A comes up again, and the inner A is
    // left out instead of recursing without end.
    if (std::find(building_.begin(), building_.end(), path) != building_.end()) {
        Log::Error(at + ": template '" + path + "' contains itself; left out");
        return nullptr;
    }
    std::shared_ptr<const Template> tpl = Templates::Load(path);
    if (!tpl || tpl->isScene) {
        Log::Error(at + ": template '" + path + (tpl ? "' is a scene" : "' could not be loaded") +
                   "; left out");
        return nullptr;
    }
    // Keeps the template's JSON alive for the fixups that point into it.
    held_.push_back(tpl);
    GameObject* root = BuildTemplate(*tpl, parent);
    if (!root) return nullptr;
    // When a file's own root is an instance, the placed template's root is this file's root too.
    // BuildTemplate has set it only in the scope of the placed file.
    if (!scope.scene && !scope.root) scope.root = root;
    // The instance node's own keys change the instance's root, in the placing file's terms.
    ApplyProperties(*root, node, scope, true);
    return root;
}

void TemplateBuilder::RegisterId(const OrderedJson& id, GameObject& obj, Scope& scope) {
    if (!id.is_string() || id.get<std::string>().empty()) {
        Log::Error(scope.Where(obj) + ": field 'id' is not a non-empty string");
        return;
    }
    // emplace keeps the first entry, so after a duplicate the id still names the earlier object.
    if (!scope.ids.emplace(id.get<std::string>(), &obj).second)
        Log::Error(scope.Where(obj) + ": id '" + id.get<std::string>() + "' is already used in this file");
}

// Applies the keys in `props` to a new object, an instance's root or the target of an override.
// Absent and null keys change nothing, and a bad value is logged while the remaining keys still
// apply. `instanceNode` is true only for a node that places a template.
void TemplateBuilder::ApplyProperties(GameObject& obj, const OrderedJson& props, Scope& scope,
                                      bool instanceNode) {
    auto get = [&](const char* key) -> const OrderedJson* {
        auto it = props.find(key);
        return it == props.end() || it->is_null() ? nullptr : &*it;
    };
    auto wrong = [&](const char* key, const char* expected) {
        Log::Error(scope.Where(obj) + ": field '" + key + "' is not " + expected);
    };
    auto outOfRange = [&](const char* key) {
        Log::Error(scope.Where(obj) + ": field '" + key + "'" + TemplateReader::kOutOfRange);
    };
    // The name comes first so that later messages show the new one.
    if (const OrderedJson* j = get("name")) {
        if (const char* e = ReadJsonValue(*j, obj.name)) wrong("name", e);
    }
    if (const OrderedJson* j = get("id")) RegisterId(*j, obj, scope);
    if (const OrderedJson* j = get("tag")) {
        if (const char* e = ReadJsonValue(*j, obj.tag)) wrong("tag", e);
    }
    if (const OrderedJson* j = get("layer")) {
        // -1 stands for no usable layer. The object's layer is set only from 0 to 31, so "layer":
        // 32 logs an error and leaves it as it was.
        int layer = -1;
        if (j->is_string()) {
            layer = ResolveLayerName(j->get<std::string>());
            if (layer < 0 || layer >= kLayerCount)
                Log::Error(scope.Where(obj) + ": layer '" + j->get<std::string>() + "' is unknown");
        } else if (ReadJsonValue(*j, layer) || layer < 0 || layer >= kLayerCount) {
            layer = -1;
            wrong("layer", "a layer name or a number from 0 to 31");
        }
        if (layer >= 0 && layer < kLayerCount) obj.layer = layer;
    }
    Transform& t = obj.transform();
    if (const OrderedJson* j = get("position")) {
        // Starts from the current position because the object form may be partial: (1, 2) with
        // {"x": 3} becomes (3, 2).
        Vector2 p = t.localPosition();
        if (const char* e = ReadJsonValue(*j, p))
            wrong("position", e);
        else if (!TemplateReader::InRange(p))
            outOfRange("position");
        else
            t.SetLocalPosition(p);
    }
    if (const OrderedJson* j = get("rotation")) {
        float r = 0;
        if (const char* e = ReadJsonValue(*j, r))
            wrong("rotation", e);
        else if (!TemplateReader::InRange(r))
            outOfRange("rotation");
        else
            t.SetLocalRotation(r);
    }
    if (const OrderedJson* j = get("scale")) {
        Vector2 s = t.localScale();
        // A single number scales both axes: 2 gives (2, 2). Any other value is tried as a vector,
        // and if that fails too, `s` still holds the current scale.
        float uniform = 1;
        if (!ReadJsonValue(*j, uniform))
            s = {uniform, uniform};
        else if (const char* e = ReadJsonValue(*j, s))
            wrong("scale", e);
        if (!TemplateReader::InRange(s))
            outOfRange("scale");
        else
            t.SetLocalScale(s);
    }
    if (const OrderedJson* j = get("active")) {
        bool active = true;
        if (const char* e = ReadJsonValue(*j, active))
            wrong("active", e);
        else
            obj.SetActive(active);
    }
    if (const OrderedJson* j = get("components")) AddComponents(obj, *j, scope);
    if (const OrderedJson* j = get("children")) AddChildren(obj, *j, scope);
    // Overrides come last, so they can also reach components and children this node has just
    // added.
    if (instanceNode) {
        if (const OrderedJson* j = get("overrides")) ApplyOverrides(obj, *j, scope);
    }
    for (const auto& item : props.items()) {
        const std::string& key = item.key();  // a plain name: lambdas may not capture bindings
        bool known = std::any_of(std::begin(kObjectKeys), std::end(kObjectKeys),
                                 [&](const char* k) { return key == k; });
        // Outside an instance node nothing here reads these two, so they are reported although
        // kObjectKeys lists them.
        if (!instanceNode && (key == "template" || key == "overrides")) known = false;
        if (!known) Log::Warning(scope.Where(obj) + ": key '" + key + "' is unknown");
    }
}

void TemplateBuilder::AddComponents(GameObject& obj, const OrderedJson& list, Scope& scope) {
    if (!list.is_array()) {
        Log::Error(scope.Where(obj) + ": field 'components' is not a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const OrderedJson& entry = list[i];
        auto type = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || type == entry.end() || !type->is_string()) {
            Log::Error(scope.Where(obj) + ": components[" + std::to_string(i) + "] has no \"type\"");
            continue;
        }
        std::shared_ptr<Component> c = ComponentRegistry::Create(type->get<std::string>());
        if (!c) {
            Log::Error(scope.Where(obj) + ": unknown component type '" + type->get<std::string>() +
                       "'; left out");
            continue;
        }
        // Attached before its fields are read, because ReadComponent takes the place for its
        // messages from the component's object.
        obj.AddComponent(c);
        ReadComponent(*c, entry, scope);
    }
}

void TemplateBuilder::AddChildren(GameObject& obj, const OrderedJson& list, Scope& scope) {
    if (!list.is_array()) {
        Log::Error(scope.Where(obj) + ": field 'children' is not a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const OrderedJson& child = list[i];
        // Used only to place error messages; a child without a name goes by its index, such as
        // "children[2]".
        std::string what = child.is_object() && child.contains("name") && child["name"].is_string()
                               ? child["name"].get<std::string>()
                               : "children[" + std::to_string(i) + "]";
        BuildNode(child, &obj.transform(), scope, scope.ChildPlace(obj, what));
    }
}

void TemplateBuilder::ReadComponent(Component& c, const OrderedJson& fields, Scope& scope) {
    auto where = [&scope, &c] { return scope.Where(c.gameObject()); };
    if (auto it = fields.find("enabled"); it != fields.end()) {
        bool enabled = true;
        if (ReadJsonValue(*it, enabled))
            Log::Error(where() + ": field 'enabled' is not true or false");
        else
            c.SetEnabled(enabled);
    }
    // A component with a field named "type" or "enabled" keeps its fields under "fields".
    auto nested = fields.find("fields");
    bool separate = nested != fields.end() && nested->is_object();
    const OrderedJson& source = separate ? *nested : fields;
    TemplateReader reader(source, TemplateReader::Pass::Values, &scope, where);
    c.Reflect(reader);
    for (const std::string& e : reader.errors()) Log::Error(e);
    // In the flat form "type" and "enabled" belong to the entry itself. Under "fields" they would
    // be the component's own, so nothing is exempt there.
    auto unknown = separate ? reader.UnknownFields({}) : reader.UnknownFields({"type", "enabled"});
    for (const std::string& w : unknown) Log::Warning(w + " on " + c.TypeName());
    // The address of the JSON is stored, so `source` has to refer to the caller's document and not
    // to a local copy.
    if (reader.hasReferences()) fixups_.push_back({&c, &source, &scope});
}

void TemplateBuilder::ApplyOverrides(GameObject& instanceRoot, const OrderedJson& overrides, Scope& scope) {
    if (!overrides.is_object()) {
        Log::Error(scope.Where(instanceRoot) + ": field 'overrides' is not an object");
        return;
    }
    for (const auto& [key, value] : overrides.items()) {
        std::string where = scope.Where(instanceRoot) + ": override '" + key + "'";
        if (!value.is_object()) {
            Log::Error(where + " is not an object");
            continue;
        }
        // "<path>/<Type>" names a component when the object at <path> has one, else "<path>" an object.
        size_t slash = key.rfind('/');
        // "Gun/Barrel/Sprite" gives the holder path "Gun/Barrel" and the last part "Sprite".
        // Without a slash the holder path is empty, and the holder is the instance's root.
        std::string holderPath = slash == std::string::npos ? "" : key.substr(0, slash);
        std::string last = slash == std::string::npos ? key : key.substr(slash + 1);
        GameObject* holder = FindByPath(instanceRoot, holderPath);
        if (Component* c = holder ? FindComponentBySelector(*holder, last) : nullptr) {
            // Read in the placing file's scope, so references inside an override name objects of
            // that file, not of the template.
            ReadComponent(*c, value, scope);
        } else if (GameObject* o = FindByPath(instanceRoot, key)) {
            ApplyProperties(*o, value, scope, false);
        } else {
            std::string type;
            int index = 0;
            // Tells a registered component type that the holder lacks from a key that matches
            // nothing.
            if (holder && ParseComponentSelector(last, type, index) && ComponentRegistry::Has(type))
                Log::Error(where + ": '" + holder->name + "' has no component " + last);
            else
                Log::Error(where + " matches no object or component");
        }
    }
}

// Reflects each recorded component a second time, now that its targets exist. Fixups run in the
// order they were recorded, so an override's references are read after those of the template it
// changes. Clearing the list means a later call handles only what was built since.
void TemplateBuilder::ResolveReferences() {
    for (const Fixup& f : fixups_) {
        TemplateReader reader(*f.fields, TemplateReader::Pass::References, f.scope,
                              [&f] { return f.scope->Where(f.component->gameObject()); });
        f.component->Reflect(reader);
        for (const std::string& e : reader.errors()) Log::Error(e);
    }
    fixups_.clear();
}

}  // namespace vk
