#pragma once
// Reads a component's fields from its entry in a template or scene file.
//
// Reading runs in two passes over the same JSON, because references may point at objects built
// later in the file:
//   Values      plain fields (numbers, strings, vectors, colours, records, list lengths);
//   References  object and component references and event lists, once the whole tree exists.
// The second pass never changes a list's length, so a list read in the first pass keeps its elements.
//
// Reference forms (see platform/data/README.md): {"ref":"id"}, {"path":"a/b"} or "a/b" for an
// object; the same plus "component":"Type" (or "Type[n]") for a component; null clears.
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/Reflect.h"
#include "platform/data/JsonValues.h"

namespace vk {

// Finds the object a reference names, within the file the reference was written in.
class TemplateRefResolver {
public:
    virtual ~TemplateRefResolver() = default;
    // `j` is never null. Returns null and sets `error` when it names nothing.
    virtual GameObject* ResolveObject(const OrderedJson& j, std::string& error) = 0;
};

class TemplateReader final : public Reflector {
public:
    // Numbers in level files beyond this are broken files: sizes and places that large break the
    // physics. Fields and transforms outside it keep their value and are reported.
    static constexpr float kMaxNumber = 1000000.0f;
    static constexpr const char* kOutOfRange = " is out of range (at most 1000000 either way)";
    template <class T>
    static bool InRange(const T&) {
        return true;
    }
    static bool InRange(float v) { return std::abs(v) <= kMaxNumber; }
    static bool InRange(const Vector2& v) { return InRange(v.x) && InRange(v.y); }

    enum class Pass { Values, References };

    // `where` names the place that starts every message, e.g. "Levels/Level3: Enemy (2)/Body"; it is
    // asked only when there is a message (most reads have none). The resolver is needed for the
    // References pass only.
    TemplateReader(const OrderedJson& fields, Pass pass, TemplateRefResolver* resolver,
                   std::function<std::string()> where);

    // "Levels/Level3: Enemy (2)/Body: field 'speed' is not a number", in reading order.
    const std::vector<std::string>& errors() const { return errors_; }
    // Whether the fields read so far hold an object or component reference or an event list (a
    // component without any needs no References pass).
    bool hasReferences() const { return hasReferences_; }
    // Keys no field asked for (typing mistakes), as messages; Values pass only. Keys of the
    // top-level object listed in `ignore` are not reported.
    std::vector<std::string> UnknownFields(std::initializer_list<const char*> ignore) const;

    bool IsReading() const override { return true; }
    void Value(const char* name, bool& v) override { Leaf(name, v); }
    void Value(const char* name, int& v) override { Leaf(name, v); }
    void Value(const char* name, long long& v) override { Leaf(name, v); }
    void Value(const char* name, float& v) override { Leaf(name, v); }
    void Value(const char* name, double& v) override { Leaf(name, v); }
    void Value(const char* name, std::string& v) override { Leaf(name, v); }
    void Value(const char* name, Vector2& v) override { Leaf(name, v); }
    void Value(const char* name, Color& v) override { Leaf(name, v); }
    void Value(const char* name, Ref<GameObject>& v) override;
    void Value(const char* name, ComponentSlot& slot) override;
    void Value(const char* name, EventList& v) override;
    bool EnterRecord(const char* name) override;
    void LeaveRecord() override;
    bool EnterList(const char* name, size_t& count) override;
    void EnterElement(size_t index) override;
    void LeaveElement() override;
    void LeaveList() override;

private:
    struct Frame {
        const OrderedJson* json;               // null inside a list element the file does not have
        bool record;                           // an object whose keys are fields (checked for unknown keys)
        bool named;                            // pushed a segment onto path_
        std::vector<const OrderedJson*> used;  // the values of the fields read (no copies of names)
    };
    const OrderedJson* Find(const char* name);
    template <class T>
    void Leaf(const char* name, T& v) {
        const OrderedJson* j = Find(name);
        if (pass_ != Pass::Values || !j || j->is_null()) return;
        const T before = v;
        if (const char* expected = ReadJsonValue(*j, v)) {
            Error(name, std::string(" is not ") + expected);
        } else if (!InRange(v)) {
            v = before;
            Error(name, kOutOfRange);
        }
    }
    void Error(const char* name, const std::string& problem);
    void Pop();
    std::string FieldPath(const char* name) const;
    void CollectUnknown(const Frame& frame, std::vector<std::string>& out,
                        std::initializer_list<const char*> ignore) const;
    // Reads one event entry; false when it is unusable and is left out.
    bool ReadEventEntry(const OrderedJson& j, const std::string& field, EventEntry& out);

    Pass pass_;
    TemplateRefResolver* resolver_;
    const std::string& Where() const;
    std::function<std::string()> whereOf_;
    mutable std::string where_;  // made on the first message
    bool hasReferences_ = false;
    std::vector<Frame> frames_;
    std::vector<std::string> path_;
    std::vector<std::string> errors_;
    std::vector<std::string> unknown_;  // from records already left
};

}  // namespace vk
