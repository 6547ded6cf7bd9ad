#include "platform/data/JsonRecord.h"

#include <cmath>

#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"

namespace vk {

// --- writer --------------------------------------------------------------------------------------

JsonWriter::JsonWriter() : root_(OrderedJson::object()) { stack_.push_back(&root_); }

OrderedJson& JsonWriter::Slot(const char* name) {
    OrderedJson& top = *stack_.back();
    if (!name) return top;  // a list element
    return top[name];
}

// Whole floats keep a decimal point ("1.0"), as readers in other languages expect a float there.
void JsonWriter::Value(const char* name, float& v) {
    Slot(name) = std::isfinite(v) ? static_cast<double>(v) : 0.0;
}
void JsonWriter::Value(const char* name, double& v) { Slot(name) = std::isfinite(v) ? v : 0.0; }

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
    Slot(name) = o ? OrderedJson(o->name) : OrderedJson(nullptr);
}
void JsonWriter::Value(const char* name, ComponentSlot& v) {
    Component* c = v.get();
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
void JsonWriter::LeaveRecord() { stack_.pop_back(); }

bool JsonWriter::EnterList(const char* name, size_t& count) {
    OrderedJson& s = Slot(name);
    s = OrderedJson::array();
    for (size_t i = 0; i < count; ++i) s.push_back(nullptr);
    stack_.push_back(&s);
    return true;
}
void JsonWriter::EnterElement(size_t index) { stack_.push_back(&(*stack_.back())[index]); }
void JsonWriter::LeaveElement() { stack_.pop_back(); }
void JsonWriter::LeaveList() { stack_.pop_back(); }

// --- reader --------------------------------------------------------------------------------------

JsonReader::JsonReader(const OrderedJson& source, std::string context) : context_(std::move(context)) {
    stack_.push_back(&source);
}

const OrderedJson* JsonReader::Find(const char* name) {
    const OrderedJson* top = stack_.back();
    if (!top) return nullptr;
    if (!name) return top;
    if (!top->is_object()) return nullptr;
    auto it = top->find(name);
    return it == top->end() ? nullptr : &*it;
}

void JsonReader::Wrong(const char* name, const char* expected) {
    std::string path;
    for (auto& p : path_) path += p + ".";
    path += name ? name : "[]";
    errors_.push_back(context_ + ": field " + path + " is not " + expected);
}

template <class T>
void JsonReader::ReadNumber(const char* name, T& v) {
    const OrderedJson* j = Find(name);
    if (!j || j->is_null()) return;
    if (!j->is_number()) return Wrong(name, "a number");
    if constexpr (std::is_integral_v<T>) {
        if (j->is_number_float()) {
            double d = j->get<double>();
            if (d != std::floor(d)) return Wrong(name, "an integer");
            v = static_cast<T>(d);
        } else {
            v = j->get<T>();
        }
    } else {
        v = j->get<T>();
    }
}

void JsonReader::Value(const char* name, bool& v) {
    const OrderedJson* j = Find(name);
    if (!j || j->is_null()) return;
    if (!j->is_boolean()) return Wrong(name, "true or false");
    v = j->get<bool>();
}
void JsonReader::Value(const char* name, int& v) { ReadNumber(name, v); }
void JsonReader::Value(const char* name, long long& v) { ReadNumber(name, v); }
void JsonReader::Value(const char* name, float& v) { ReadNumber(name, v); }
void JsonReader::Value(const char* name, double& v) { ReadNumber(name, v); }
void JsonReader::Value(const char* name, std::string& v) {
    const OrderedJson* j = Find(name);
    if (!j || j->is_null()) return;
    if (!j->is_string()) return Wrong(name, "a string");
    v = j->get<std::string>();
}
void JsonReader::Value(const char* name, Vector2& v) {
    const OrderedJson* j = Find(name);
    if (!j || j->is_null()) return;
    if (j->is_array() && j->size() == 2 && (*j)[0].is_number() && (*j)[1].is_number()) {
        v = {(*j)[0].get<float>(), (*j)[1].get<float>()};
        return;
    }
    if (!j->is_object()) return Wrong(name, "a vector");
    v.x = j->value("x", v.x);
    v.y = j->value("y", v.y);
}
void JsonReader::Value(const char* name, Color& v) {
    const OrderedJson* j = Find(name);
    if (!j || j->is_null()) return;
    if (j->is_array() && (j->size() == 3 || j->size() == 4)) {
        v.r = (*j)[0].get<float>();
        v.g = (*j)[1].get<float>();
        v.b = (*j)[2].get<float>();
        v.a = j->size() == 4 ? (*j)[3].get<float>() : 1.0f;
        return;
    }
    if (!j->is_object()) return Wrong(name, "a colour");
    v.r = j->value("r", v.r);
    v.g = j->value("g", v.g);
    v.b = j->value("b", v.b);
    v.a = j->value("a", v.a);
}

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
    count = j->size();
    stack_.push_back(j);
    path_.push_back(name ? name : "[]");
    return true;
}
void JsonReader::EnterElement(size_t index) {
    const OrderedJson* list = stack_.back();
    stack_.push_back(index < list->size() ? &(*list)[index] : nullptr);
}
void JsonReader::LeaveElement() { stack_.pop_back(); }
void JsonReader::LeaveList() {
    stack_.pop_back();
    path_.pop_back();
}

}  // namespace vk
