/*
 * Builds the JSON for a component's fields as reflection walks over them, in forms TemplateReader
 * takes. stack_ holds pointers into root_ and each value goes into the one on top, so Enter and
 * Leave calls must pair up. While a nested value is open nothing is added to the ones around it,
 * which keeps the pointers below it in place.
 */
#include "platform/data/TemplateWriter.h"

#include <cmath>

#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/data/ComponentSelector.h"

namespace vk {

TemplateWriter::TemplateWriter(IdOf idOf) : idOf_(std::move(idOf)), root_(OrderedJson::object()) {
    stack_.push_back(&root_);
}

OrderedJson& TemplateWriter::Slot(const char* name) {
    OrderedJson& top = *stack_.back();
    // Without a name the value on top is itself the target, as for a plain list element. A name
    // not there yet is created.
    return name ? top[name] : top;
}

namespace {
// JSON has no form for NaN or infinity, so 0 is written instead.
double Finite(double v) {
    return std::isfinite(v) ? v : 0.0;
}
}  // namespace

void TemplateWriter::Value(const char* name, float& v) {
    Slot(name) = Finite(v);
}
void TemplateWriter::Value(const char* name, double& v) {
    Slot(name) = Finite(v);
}
void TemplateWriter::Value(const char* name, Vector2& v) {
    Slot(name) = OrderedJson::array({Finite(v.x), Finite(v.y)});
}
void TemplateWriter::Value(const char* name, Color& v) {
    Slot(name) = OrderedJson::array({Finite(v.r), Finite(v.g), Finite(v.b), Finite(v.a)});
}

OrderedJson TemplateWriter::ObjectRef(GameObject* o) {
    if (!o) return nullptr;
    std::string id = idOf_(*o);
    // An object without an id is written as null, like no object at all, and reads back as a
    // cleared reference.
    if (id.empty()) return nullptr;
    return OrderedJson{{"ref", id}};
}

void TemplateWriter::Value(const char* name, Ref<GameObject>& v) {
    Slot(name) = ObjectRef(v.get());
}

void TemplateWriter::Value(const char* name, ComponentSlot& slot) {
    Component* c = slot.get();
    OrderedJson j = c ? ObjectRef(&c->gameObject()) : OrderedJson(nullptr);
    if (!j.is_null()) j["component"] = ComponentSelectorOf(*c);
    Slot(name) = j;
}

void TemplateWriter::Value(const char* name, EventList& v) {
    OrderedJson list = OrderedJson::array();
    for (const EventEntry& e : v.entries) {
        // The target key is written even when its value is null: the reader accepts a null target
        // in silence but reports a missing one.
        OrderedJson entry{
            {"target", ObjectRef(e.target.get())}, {"component", e.component}, {"method", e.method}};
        if (e.argMode == EventEntry::ArgMode::Dynamic) {
            entry["arg"] = "dynamic";
        } else if (e.argMode == EventEntry::ArgMode::Fixed) {
            const EventArg& a = e.fixedArg;
            switch (a.kind) {
                case EventArg::Kind::Bool:
                    entry["arg"] = {{"bool", a.b}};
                    break;
                case EventArg::Kind::Int:
                    entry["arg"] = {{"int", a.i}};
                    break;
                case EventArg::Kind::Float:
                    entry["arg"] = {{"float", Finite(a.f)}};
                    break;
                case EventArg::Kind::String:
                    entry["arg"] = {{"string", a.s}};
                    break;
                case EventArg::Kind::Object:
                    entry["arg"] = {{"object", ObjectRef(a.object.get())}};
                    break;
                // A Fixed argument of kind None writes no "arg" and so reads back as mode None.
                case EventArg::Kind::None:
                    break;
            }
        }
        list.push_back(std::move(entry));
    }
    Slot(name) = std::move(list);
}

bool TemplateWriter::EnterRecord(const char* name) {
    OrderedJson& s = Slot(name);
    s = OrderedJson::object();
    stack_.push_back(&s);
    return true;
}
void TemplateWriter::LeaveRecord() {
    stack_.pop_back();
}

bool TemplateWriter::EnterList(const char* name, size_t& count) {
    OrderedJson& s = Slot(name);
    s = OrderedJson::array();
    // Every element exists before one is entered, so EnterElement can take its address and the
    // array does not grow while stack_ points into it.
    for (size_t i = 0; i < count; ++i) s.push_back(nullptr);
    stack_.push_back(&s);
    return true;
}
void TemplateWriter::EnterElement(size_t index) {
    stack_.push_back(&(*stack_.back())[index]);
}
void TemplateWriter::LeaveElement() {
    stack_.pop_back();
}
void TemplateWriter::LeaveList() {
    stack_.pop_back();
}

}  // namespace vk
