/*
 * Fills a component's fields from JSON while the component's reflection calls drive the walk. Each
 * field is looked up in the frame on top of frames_, which follows the records, lists and elements
 * being read, and path_ holds the matching names for messages. An Enter call that returns true
 * needs its Leave call, or later fields are looked up in the wrong place. Problems are gathered as
 * text and reading goes on. The pass chosen at construction decides which kinds of field are acted
 * on; the others are only marked as seen.
 */
#include "platform/data/TemplateReader.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/ComponentSelector.h"

namespace vk {
namespace {
// Lists a component's entry-point names without calling anything.
class EntryPointLister final : public EntryPointVisitor {
public:
    std::vector<std::string> names;
    void Method(const char* name, std::function<void(const EventArg&)>) override { names.emplace_back(name); }
    using Reflector::Method;
};

bool HasEntryPoint(Component& c, const std::string& method) {
    EntryPointLister lister;
    c.Reflect(lister);
    return std::find(lister.names.begin(), lister.names.end(), method) != lister.names.end();
}
}  // namespace

TemplateReader::TemplateReader(const OrderedJson& fields, Pass pass, TemplateRefResolver* resolver,
                               std::function<std::string()> where)
    : pass_(pass), resolver_(resolver), whereOf_(std::move(where)) {
    frames_.push_back({&fields, fields.is_object(), false, {}});
}

const std::string& TemplateReader::Where() const {
    if (where_.empty() && whereOf_) where_ = whereOf_();
    return where_;
}

const OrderedJson* TemplateReader::Find(const char* name) {
    Frame& top = frames_.back();
    if (!top.json) return nullptr;
    // With no name the frame's own value is meant: a list element that is a plain number or string
    // has no key to ask for.
    if (!name) return top.json;
    if (!top.json->is_object()) return nullptr;
    auto it = top.json->find(name);
    if (it == top.json->end()) return nullptr;
    // Marked by address, which stands for the key in CollectUnknown. The JSON therefore has to
    // stay in place and unchanged while the reader is in use.
    top.used.push_back(&*it);
    return &*it;
}

// Joins the open segments with dots, except before an index: "waves", "[2]" and the name "speed"
// give waves[2].speed.
std::string TemplateReader::FieldPath(const char* name) const {
    std::string out;
    auto add = [&out](const std::string& seg) {
        if (!out.empty() && seg[0] != '[') out += '.';
        out += seg;
    };
    for (const std::string& seg : path_) add(seg);
    if (name) add(name);
    return out;
}

// `problem` reads on from the field's name: " is not a number", ": no object has id 'door'".
void TemplateReader::Error(const char* name, const std::string& problem) {
    errors_.push_back(Where() + ": field '" + FieldPath(name) + "'" + problem);
}

void TemplateReader::CollectUnknown(const Frame& frame, std::vector<std::string>& out,
                                    std::initializer_list<const char*> ignore) const {
    if (!frame.record || !frame.json) return;
    for (const auto& item : frame.json->items()) {
        const std::string& key = item.key();  // a plain name: lambdas may not capture bindings
        if (std::find(frame.used.begin(), frame.used.end(), &item.value()) != frame.used.end()) continue;
        if (std::any_of(ignore.begin(), ignore.end(), [&](const char* k) { return key == k; })) continue;
        out.push_back(Where() + ": field '" + FieldPath(key.c_str()) + "' is unknown");
    }
}

std::vector<std::string> TemplateReader::UnknownFields(std::initializer_list<const char*> ignore) const {
    std::vector<std::string> out = unknown_;
    // While a record or list is still open, the top-level object may have fields yet to be read,
    // so its leftovers are not reported.
    if (pass_ == Pass::Values && frames_.size() == 1) CollectUnknown(frames_.front(), out, ignore);
    return out;
}

// --- references ------------------------------------------------------------------------------------

void TemplateReader::Value(const char* name, Ref<GameObject>& v) {
    const OrderedJson* j = Find(name);
    // Set in the Values pass as well, and for null too, so the caller can learn from that pass
    // whether a second one is needed. Find has also marked the key as used, which keeps it out of
    // the unknown fields.
    if (j) hasReferences_ = true;
    if (pass_ != Pass::References || !j) return;
    // Null clears a reference, whereas a plain field given null keeps its value. A failed lookup
    // further down leaves the earlier target in place.
    if (j->is_null()) {
        v.reset();
        return;
    }
    std::string error;
    GameObject* target = resolver_ ? resolver_->ResolveObject(*j, error) : nullptr;
    if (!target) return Error(name, ": " + (error.empty() ? std::string("cannot be resolved here") : error));
    v = Ref<GameObject>::From(target);
}

void TemplateReader::Value(const char* name, ComponentSlot& slot) {
    const OrderedJson* j = Find(name);
    if (j) hasReferences_ = true;
    if (pass_ != Pass::References || !j) return;
    if (j->is_null()) {
        slot.assign(nullptr);
        return;
    }
    std::string error;
    GameObject* target = resolver_ ? resolver_->ResolveObject(*j, error) : nullptr;
    if (!target) return Error(name, ": " + (error.empty() ? std::string("cannot be resolved here") : error));
    // A bare path string cannot hold a selector, so it gets the end iterator and falls through to
    // the search by field type.
    auto selector = j->is_object() ? j->find("component") : j->end();
    if (j->is_object() && selector != j->end()) {
        if (!selector->is_string()) return Error(name, ": \"component\" is not a string");
        Component* c = FindComponentBySelector(*target, selector->get<std::string>());
        if (!c)
            return Error(name, ": '" + target->name + "' has no component " + selector->get<std::string>());
        if (!slot.assign(c))
            return Error(name, ": component " + selector->get<std::string>() + " is not of the field's type");
        return;
    }
    // No type given: the first component on the target that fits the field.
    for (Component* c : target->AllComponents())
        if (slot.assign(c)) return;
    Error(name, ": '" + target->name + "' has no component of the field's type");
}

// False drops the entry, which happens for a wrong shape or a bad argument. Trouble with the
// target is reported but the entry is kept, so the later calls to fail ignore its result.
bool TemplateReader::ReadEventEntry(const OrderedJson& j, const std::string& field, EventEntry& out) {
    // `problem` reads on from the field's name, like Error's.
    auto fail = [&](const std::string& at, const std::string& problem) {
        errors_.push_back(Where() + ": field '" + field + at + "'" + problem);
        return false;
    };
    auto unresolved = [](const std::string& error) {
        return ": " + (error.empty() ? std::string("cannot be resolved here") : error);
    };
    if (!j.is_object()) return fail("", " is not an event entry");
    auto component = j.find("component");
    auto method = j.find("method");
    if (component == j.end() || !component->is_string() || method == j.end() || !method->is_string())
        return fail("", ": needs a \"component\" and a \"method\" string");
    out.component = component->get<std::string>();
    out.method = method->get<std::string>();

    auto arg = j.find("arg");
    if (arg == j.end() || arg->is_null()) {
        out.argMode = EventEntry::ArgMode::None;
    } else if (arg->is_string() && arg->get<std::string>() == "dynamic") {
        // Any other string ends in the last branch as an error; a fixed string has to be written
        // {"string": "text"}.
        out.argMode = EventEntry::ArgMode::Dynamic;
    } else if (arg->is_object() && arg->size() == 1) {
        // The single key names the kind and its value is the argument: {"int": 3} gives a Fixed
        // argument of kind Int with i = 3. An object with two keys is refused.
        out.argMode = EventEntry::ArgMode::Fixed;
        const std::string& kind = arg->begin().key();
        const OrderedJson& value = arg->begin().value();
        EventArg a;
        const char* expected = nullptr;
        if (kind == "bool") {
            a.kind = EventArg::Kind::Bool;
            expected = ReadJsonValue(value, a.b);
        } else if (kind == "int") {
            a.kind = EventArg::Kind::Int;
            expected = ReadJsonValue(value, a.i);
        } else if (kind == "float") {
            a.kind = EventArg::Kind::Float;
            expected = ReadJsonValue(value, a.f);
        } else if (kind == "string") {
            a.kind = EventArg::Kind::String;
            expected = ReadJsonValue(value, a.s);
        } else if (kind == "object") {
            a.kind = EventArg::Kind::Object;
            // A null object is a valid fixed argument and leaves a.object empty.
            if (!value.is_null()) {
                std::string error;
                GameObject* o = resolver_ ? resolver_->ResolveObject(value, error) : nullptr;
                if (!o) return fail(".arg", unresolved(error));
                a.object = Ref<GameObject>::From(o);
            }
        } else {
            return fail(".arg", ": unknown kind '" + kind + "'");
        }
        if (expected) return fail(".arg." + kind, std::string(" is not ") + expected);
        out.fixedArg = a;
    } else {
        return fail(".arg", R"( is not "dynamic" or one of {"bool"|"int"|"float"|"string"|"object": value})");
    }

    // Entries without a target are kept: invoking them reports it. An explicit null is a deliberate
    // empty target (a copy of an entry whose target was destroyed), not a mistake in the file.
    auto target = j.find("target");
    if (target == j.end() || target->is_null()) {
        if (target == j.end()) fail(".target", " is missing");
        return true;
    }
    std::string error;
    GameObject* o = resolver_ ? resolver_->ResolveObject(*target, error) : nullptr;
    if (!o) {
        fail(".target", unresolved(error));
        return true;
    }
    out.target = Ref<GameObject>::From(o);
    // The target is already stored, so these checks only add messages. They go from type to
    // component to method and report the first that does not hold.
    if (!ComponentRegistry::Has(out.component)) {
        fail("", ": " + out.component + " is not a registered component type");
    } else if (Component* c = o->GetComponentByTypeName(out.component)) {
        if (!HasEntryPoint(*c, out.method))
            fail("", ": " + out.component + " has no entry point '" + out.method + "'");
    } else {
        fail("", ": '" + o->name + "' has no component " + out.component);
    }
    return true;
}

void TemplateReader::Value(const char* name, EventList& v) {
    const OrderedJson* j = Find(name);
    if (j) hasReferences_ = true;
    // Null leaves the existing entries alone, while an empty list removes them.
    if (pass_ != Pass::References || !j || j->is_null()) return;
    if (!j->is_array()) return Error(name, " is not a list of event entries");
    std::vector<EventEntry> entries;
    std::string base = FieldPath(name);
    for (size_t i = 0; i < j->size(); ++i) {
        EventEntry e;
        // Messages carry the position in the file, which can differ from the one in the result: if
        // entry [1] of three is dropped, entry [2] ends up second.
        if (ReadEventEntry((*j)[i], base + "[" + std::to_string(i) + "]", e)) entries.push_back(std::move(e));
    }
    v.entries = std::move(entries);  // a file's list replaces the whole list; code listeners stay
}

// --- records and lists -----------------------------------------------------------------------------

bool TemplateReader::EnterRecord(const char* name) {
    const OrderedJson* j = Find(name);
    // Nothing is pushed when this returns false, so LeaveRecord must not follow; it would pop the
    // enclosing frame.
    if (!j || j->is_null()) return false;
    if (!j->is_object()) {
        if (pass_ == Pass::Values) Error(name, " is not an object");
        return false;
    }
    frames_.push_back({j, true, name != nullptr, {}});
    if (name) path_.emplace_back(name);
    return true;
}

void TemplateReader::LeaveRecord() {
    // Has to come before Pop, which takes away both the frame and the path segment its messages
    // are made from.
    if (pass_ == Pass::Values) CollectUnknown(frames_.back(), unknown_, {});
    Pop();
}

bool TemplateReader::EnterList(const char* name, size_t& count) {
    const OrderedJson* j = Find(name);
    if (!j || j->is_null()) return false;
    if (!j->is_array()) {
        if (pass_ == Pass::Values) Error(name, " is not a list");
        return false;
    }
    // In the References pass count stays as the caller gave it, so it can differ from the length
    // of the list in the file.
    if (pass_ == Pass::Values) count = j->size();
    frames_.push_back({j, false, name != nullptr, {}});
    if (name) path_.emplace_back(name);
    return true;
}

void TemplateReader::EnterElement(size_t index) {
    const OrderedJson* list = frames_.back().json;
    // Past the end of the file's list the frame holds null and every lookup in it finds nothing,
    // so the element keeps its values. With two items in the file and a count of three, index 2 is
    // such an element.
    frames_.push_back({list && index < list->size() ? &(*list)[index] : nullptr, false, true, {}});
    path_.push_back("[" + std::to_string(index) + "]");
}

void TemplateReader::LeaveElement() {
    Pop();
}
void TemplateReader::LeaveList() {
    Pop();
}

void TemplateReader::Pop() {
    // A record that is itself a list element has no name of its own and added no segment; popping
    // one for it would remove the element's index too early.
    if (frames_.back().named) path_.pop_back();
    frames_.pop_back();
}

}  // namespace vk
