#pragma once
// Field and entry-point reflection. A component (or a plain record) lists its fields and public entry
// points once, in declaration order, in Reflect(Reflector&); the template loader, event lists and
// the save serialiser all walk that list:
//
//   void Reflect(Reflector& r) override {
//       r.Field("speed", speed);
//       r.Field("target", target);              // Ref<GameObject> or Ref<SomeComponent>
//       r.Field("waypoints", waypoints);        // std::vector of any reflectable type
//       r.Field("onPressed", onPressed);        // EventList
//       r.Method("Open", [this] { Open(); });
//       r.Method("SetSpeed", [this](const EventArg& a) { SetSpeed(a.AsFloat()); });
//   }
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class GameObject;
class Component;
class EventList;

// The argument an event entry passes to an entry point: none, a fixed value from scene data, or the
// event's own argument.
struct EventArg {
    enum class Kind { None, Bool, Int, Float, String, Object };
    Kind kind = Kind::None;
    bool b = false;
    int i = 0;
    float f = 0.0f;
    std::string s;
    Ref<GameObject> object;

    static EventArg Bool(bool v) {
        EventArg a;
        a.kind = Kind::Bool;
        a.b = v;
        return a;
    }
    static EventArg Int(int v) {
        EventArg a;
        a.kind = Kind::Int;
        a.i = v;
        return a;
    }
    static EventArg Float(float v) {
        EventArg a;
        a.kind = Kind::Float;
        a.f = v;
        return a;
    }
    static EventArg String(std::string v) {
        EventArg a;
        a.kind = Kind::String;
        a.s = std::move(v);
        return a;
    }
    static EventArg Object(Ref<GameObject> v) {
        EventArg a;
        a.kind = Kind::Object;
        a.object = std::move(v);
        return a;
    }

    bool AsBool() const { return kind == Kind::Bool ? b : (kind == Kind::Int ? i != 0 : f != 0.0f); }
    int AsInt() const {
        return kind == Kind::Int ? i : (kind == Kind::Float ? static_cast<int>(f) : (b ? 1 : 0));
    }
    float AsFloat() const {
        return kind == Kind::Float ? f : (kind == Kind::Int ? static_cast<float>(i) : (b ? 1.f : 0.f));
    }
    const std::string& AsString() const { return s; }
};

// A typed slot for a reference to a component, so readers can check the target's type.
struct ComponentSlot {
    std::function<bool(Component*)> assign;  // false when the component has the wrong type
    std::function<Component*()> get;
    const char* expectedType;
};

class Reflector {
public:
    virtual ~Reflector() = default;
    virtual bool IsReading() const = 0;

    // Leaves. A null name inside a list means "the element itself".
    virtual void Value(const char* name, bool& v) = 0;
    virtual void Value(const char* name, int& v) = 0;
    virtual void Value(const char* name, long long& v) = 0;
    virtual void Value(const char* name, float& v) = 0;
    virtual void Value(const char* name, double& v) = 0;
    virtual void Value(const char* name, std::string& v) = 0;
    virtual void Value(const char* name, Vector2& v) = 0;
    virtual void Value(const char* name, Color& v) = 0;
    virtual void Value(const char* name, Ref<GameObject>& v) = 0;
    virtual void Value(const char* name, ComponentSlot& slot) = 0;
    virtual void Value(const char* name, EventList& v) = 0;

    // Nested records and lists. Enter* return false when the field is absent (readers).
    virtual bool EnterRecord(const char* name) = 0;
    virtual void LeaveRecord() = 0;
    // Readers set count to the stored length; writers read it.
    virtual bool EnterList(const char* name, size_t& count) = 0;
    virtual void EnterElement(size_t index) = 0;
    virtual void LeaveElement() = 0;
    virtual void LeaveList() = 0;

    // Entry points (only the entry-point visitors listen). Field readers and writers skip them
    // without wrapping the call: the wrapper is a heap allocation per entry point, per component.
    virtual bool HearsMethods() const { return false; }
    virtual void Method(const char* /*name*/, std::function<void(const EventArg&)> /*fn*/) {}
    void Method(const char* name, std::function<void()> fn) {
        if (!HearsMethods()) return;
        Method(name, std::function<void(const EventArg&)>([fn = std::move(fn)](const EventArg&) { fn(); }));
    }

    // The front door: dispatches on the field's type.
    template <class T>
    void Field(const char* name, T& v);
};

// A reflector that skips every field and hears only the entry points (Method).
class EntryPointVisitor : public Reflector {
public:
    bool IsReading() const override { return false; }
    bool HearsMethods() const override { return true; }
    void Value(const char*, bool&) override {}
    void Value(const char*, int&) override {}
    void Value(const char*, long long&) override {}
    void Value(const char*, float&) override {}
    void Value(const char*, double&) override {}
    void Value(const char*, std::string&) override {}
    void Value(const char*, Vector2&) override {}
    void Value(const char*, Color&) override {}
    void Value(const char*, Ref<GameObject>&) override {}
    void Value(const char*, ComponentSlot&) override {}
    void Value(const char*, EventList&) override {}
    bool EnterRecord(const char*) override { return false; }
    void LeaveRecord() override {}
    bool EnterList(const char*, size_t&) override { return false; }
    void EnterElement(size_t) override {}
    void LeaveElement() override {}
    void LeaveList() override {}
    using Reflector::Method;
};

namespace reflect_detail {
template <class T, class = void>
struct HasMemberReflect : std::false_type {};
template <class T>
struct HasMemberReflect<T, std::void_t<decltype(std::declval<T&>().Reflect(std::declval<Reflector&>()))>>
    : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
}  // namespace reflect_detail

template <class T>
void Reflector::Field(const char* name, T& v) {
    using namespace reflect_detail;
    if constexpr (std::is_enum_v<T>) {
        int i = static_cast<int>(v);
        Value(name, i);
        v = static_cast<T>(i);
    } else if constexpr (IsVector<T>::value) {
        size_t count = v.size();
        if (!EnterList(name, count)) return;
        if (IsReading()) v.resize(count);
        for (size_t i = 0; i < v.size(); ++i) {
            EnterElement(i);
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool b = v[i];
                Field(nullptr, b);
                v[i] = b;
            } else {
                Field(nullptr, v[i]);
            }
            LeaveElement();
        }
        LeaveList();
    } else if constexpr (IsRef<T>::value) {
        using Target = typename std::remove_cvref_t<decltype(*v.get())>;
        if constexpr (std::is_same_v<Target, GameObject>) {
            Value(name, v);
        } else {
            ComponentSlot slot{[&v](Component* c) {
                                   if (!c) {
                                       v.reset();
                                       return true;
                                   }
                                   auto* t = dynamic_cast<Target*>(c);
                                   if (!t) return false;
                                   v = Ref<Target>::From(t);
                                   return true;
                               },
                               [&v]() -> Component* { return v.get(); }, typeid(Target).name()};
            Value(name, slot);
        }
    } else if constexpr (HasMemberReflect<T>::value) {
        if (!EnterRecord(name)) return;
        v.Reflect(*this);
        LeaveRecord();
    } else {
        Value(name, v);
    }
}

}  // namespace vk
