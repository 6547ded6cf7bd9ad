/*
 * Writes reflected fields into a JSON tree and reads them back, each side keeping a stack whose
 * top is the object, list or element now open. Enter calls push and Leave calls pop, so they must
 * pair up, and a Leave may follow only an Enter that returned true. Fields with a name are looked
 * up in the top; a null name means the top itself, which is how plain list elements work. The
 * reader gathers type errors as texts and carries on with the next field.
 */
#include "platform/data/JsonRecord.h"

#include <cmath>

#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/data/JsonValues.h"

namespace vk {

// --- writer --------------------------------------------------------------------------------------

JsonWriter::JsonWriter() : root_(OrderedJson::object()) {
    stack_.push_back(&root_);
}

// Indexing by name creates the member when it is absent. The reference is used at once or pushed,
// and the parent gets no new members while that child is open, so the pointer stays good.
OrderedJson& JsonWriter::Slot(const char* name) {
    OrderedJson& top = *stack_.back();
    if (!name) return top;  // a list element
    return top[name];
}

// Whole floats keep a decimal point ("1.0"), as readers in other languages expect a float there.
void JsonWriter::Value(const char* name, float& v) {
    // JSON has no form for NaN or infinity, so these are written as 0.0.
    Slot(name) = std::isfinite(v) ? static_cast<double>(v) : 0.0;
}
void JsonWriter::Value(const char* name, double& v) {
    Slot(name) = std::isfinite(v) ? v : 0.0;
}

void JsonWriter::Value(const char* name, Vector2& v) {
    Slot(name) = OrderedJson{{"x", static_cast<double>(v.x)}, {"y", static_cast<double>(v.y)}};
}
void JsonWriter::Value(const char* name, Color& v) {
    Slot(name) = OrderedJson{{"r", static_cast<double>(v.r)},
                             {"g", static_cast<double>(v.g)},
                             {"b", static_cast<double>(v.b)},
                             {"a", static_cast<double>(v.a)}};
}
void JsonWriter::Value(const char* name, Ref<GameObject>& v) {
    GameObject* o = v.get();
    // An object is written by its name alone, and an empty reference as null.
    Slot(name) = o ? OrderedJson(o->name) : OrderedJson(nullptr);
}
void JsonWriter::Value(const char* name, ComponentSlot& v) {
    Component* c = v.get();
    // Written as "object:Type", for example "Door:Camera"; the position among several components
    // of one type is not part of it.
    Slot(name) = c ? OrderedJson(c->gameObject().name + ":" + c->TypeName()) : OrderedJson(nullptr);
}
void JsonWriter::Value(const char* name, EventList& v) {
    OrderedJson arr = OrderedJson::array();
    for (auto& e : v.entries) {
        GameObject* t = e.target.get();
        arr.push_back({{"target", t ? t->name : ""}, {"component", e.component}, {"method", e.method}});
    }
    Slot(name) = arr;
}

bool JsonWriter::EnterRecord(const char* name) {
    OrderedJson& s = Slot(name);
    s = OrderedJson::object();
    stack_.push_back(&s);
    return true;
}
void JsonWriter::LeaveRecord() {
    stack_.pop_back();
}

bool JsonWriter::EnterList(const char* name, size_t& count) {
    OrderedJson& s = Slot(name);
    s = OrderedJson::array();
    // The list gets its full length before any element is entered, so it does not grow later and
    // move an element whose address is on the stack.
    for (size_t i = 0; i < count; ++i) s.push_back(nullptr);
    stack_.push_back(&s);
    return true;
}
void JsonWriter::EnterElement(size_t index) {
    stack_.push_back(&(*stack_.back())[index]);
}
void JsonWriter::LeaveElement() {
    stack_.pop_back();
}
void JsonWriter::LeaveList() {
    stack_.pop_back();
}

// --- reader --------------------------------------------------------------------------------------

JsonReader::JsonReader(const OrderedJson& source, std::string context) : context_(std::move(context)) {
    // The stack holds pointers into the source, which must therefore outlive the reader.
    stack_.push_back(&source);
}

const OrderedJson* JsonReader::Find(const char* name) {
    const OrderedJson* top = stack_.back();
    // A null top stands for a list element past the end, so each field asked for there counts as
    // absent.
    if (!top) return nullptr;
    if (!name) return top;
    if (!top->is_object()) return nullptr;
    auto it = top->find(name);
    return it == top->end() ? nullptr : &*it;
}

// Joins the open records and lists into a dotted path: with "pos" open, a bad "x" is reported as
// field pos.x. Element positions are not pushed on path_, so the message does not tell which
// element was wrong.
void JsonReader::Wrong(const char* name, const char* expected) {
    std::string path;
    for (auto& p : path_) path += p + ".";
    path += name ? name : "[]";
    errors_.push_back(context_ + ": field " + path + " is not " + expected);
}

template <class T>
void JsonReader::Read(const char* name, T& v) {
    const OrderedJson* j = Find(name);
    // An absent or null field is no error and leaves v as it was, so the component's defaults stay
    // in force.
    if (!j || j->is_null()) return;
    if (const char* expected = ReadJsonValue(*j, v)) Wrong(name, expected);
}

void JsonReader::Value(const char* name, bool& v) {
    Read(name, v);
}
void JsonReader::Value(const char* name, int& v) {
    Read(name, v);
}
void JsonReader::Value(const char* name, long long& v) {
    Read(name, v);
}
void JsonReader::Value(const char* name, float& v) {
    Read(name, v);
}
void JsonReader::Value(const char* name, double& v) {
    Read(name, v);
}
void JsonReader::Value(const char* name, std::string& v) {
    Read(name, v);
}
void JsonReader::Value(const char* name, Vector2& v) {
    Read(name, v);
}
void JsonReader::Value(const char* name, Color& v) {
    Read(name, v);
}

// Both stacks are pushed only on success. On false the caller must skip the record's fields and
// LeaveRecord, or the pops would remove its parent's entries.
bool JsonReader::EnterRecord(const char* name) {
    const OrderedJson* j = Find(name);
    if (!j || j->is_null()) return false;
    if (!j->is_object()) {
        Wrong(name, "an object");
        return false;
    }
    stack_.push_back(j);
    path_.push_back(name ? name : "[]");
    return true;
}
void JsonReader::LeaveRecord() {
    stack_.pop_back();
    path_.pop_back();
}

bool JsonReader::EnterList(const char* name, size_t& count) {
    const OrderedJson* j = Find(name);
    if (!j || j->is_null()) return false;
    if (!j->is_array()) {
        Wrong(name, "a list");
        return false;
    }
    // The caller's count is overwritten only when a list is really there; otherwise it keeps its
    // old value.
    count = j->size();
    stack_.push_back(j);
    path_.push_back(name ? name : "[]");
    return true;
}
void JsonReader::EnterElement(size_t index) {
    const OrderedJson* list = stack_.back();
    // An index past the end pushes null instead of failing, which keeps the matching LeaveElement
    // balanced.
    stack_.push_back(index < list->size() ? &(*list)[index] : nullptr);
}
void JsonReader::LeaveElement() {
    stack_.pop_back();
}
void JsonReader::LeaveList() {
    stack_.pop_back();
    path_.pop_back();
}

// --- game files ----------------------------------------------------------------------------------

std::optional<OrderedJson> LoadJsonObject(const std::string& resourcePath) {
    auto text = Resources::LoadText(resourcePath);
    if (!text) return std::nullopt;
    // The arguments mean no callback, no exceptions and comments allowed. Broken text gives a
    // discarded value, which is not an object, so the check below handles it together with a list
    // or number at the top.
    OrderedJson json = OrderedJson::parse(*text, nullptr, false, true);
    if (!json.is_object()) {
        Log::Error(resourcePath + ": not a JSON object");
        return std::nullopt;
    }
    return json;
}

}  // namespace vk
