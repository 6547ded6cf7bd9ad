/*
 * Writes a live object tree as JSON that TemplateBuilder can read back. The tree is walked twice:
 * CollectIds first numbers the objects, then WriteNode writes them, so a reference to an object
 * written later already has its id. WriteObjectTree joins the two with idOf, which TemplateWriter
 * receives for turning objects into ids and which adds objects from elsewhere to `outside`.
 */
#include "platform/data/ObjectTreeWriter.h"

#include <string>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TemplateWriter.h"

namespace vk {
namespace {
void CollectIds(GameObject& obj, std::unordered_map<GameObject*, std::string>& ids) {
    if (obj.isDestroyed()) return;
    // The size before the insertion is the number, so the root gets "#0" and its first live child
    // "#1".
    ids.emplace(&obj, "#" + std::to_string(ids.size()));
    for (Transform* child : obj.transform().children()) CollectIds(child->gameObject(), ids);
}

OrderedJson WriteNode(GameObject& obj, const TemplateWriter::IdOf& idOf,
                      const std::unordered_map<GameObject*, std::string>& ids) {
    const Transform& t = obj.transform();
    // at() throws for an object that CollectIds passed over, so the root must not be destroyed;
    // destroyed children are skipped below.
    OrderedJson node{{"id", ids.at(&obj)},
                     {"name", obj.name},
                     {"tag", obj.tag},
                     {"layer", obj.layer},
                     {"active", obj.activeSelf()},
                     {"position", {t.localPosition().x, t.localPosition().y}},
                     {"rotation", t.localRotation()},
                     {"scale", {t.localScale().x, t.localScale().y}}};
    OrderedJson components = OrderedJson::array();
    for (Component* c : obj.AllComponents()) {
        if (!ComponentRegistry::Has(c->TypeName())) {
            Log::Warning("'" + obj.name + "': component " + c->TypeName() +
                         " is not registered and is not copied");
            continue;
        }
        TemplateWriter writer(idOf);
        c->Reflect(writer);
        OrderedJson entry{{"type", c->TypeName()}};
        if (!c->enabled()) entry["enabled"] = false;
        const OrderedJson& fields = writer.result();
        // A field with one of these names would clash with the entry's own keys, so the whole set
        // moves under "fields", where TemplateBuilder::ReadComponent looks for it.
        if (fields.contains("type") || fields.contains("enabled") || fields.contains("fields"))
            entry["fields"] = fields;
        else
            for (const auto& [key, value] : fields.items()) entry[key] = value;
        components.push_back(std::move(entry));
    }
    node["components"] = std::move(components);
    OrderedJson children = OrderedJson::array();
    for (Transform* child : t.children())
        if (!child->gameObject().isDestroyed()) children.push_back(WriteNode(child->gameObject(), idOf, ids));
    node["children"] = std::move(children);
    return node;
}
}  // namespace

OrderedJson WriteObjectTree(GameObject& root, std::vector<GameObject*>& outside) {
    std::unordered_map<GameObject*, std::string> ids;
    CollectIds(root, ids);
    std::unordered_map<GameObject*, std::string> outsideIds;
    TemplateWriter::IdOf idOf = [&](GameObject& o) -> std::string {
        if (auto it = ids.find(&o); it != ids.end()) return it->second;
        if (o.isDestroyed()) return "";
        // The number is the object's index in `outside`: "#out0" is outside[0]. A second reference
        // to the same object inserts nothing and returns the first id.
        auto [it, added] = outsideIds.emplace(&o, "#out" + std::to_string(outside.size()));
        if (added) outside.push_back(&o);
        return it->second;
    };
    return WriteNode(root, idOf, ids);
}

}  // namespace vk
