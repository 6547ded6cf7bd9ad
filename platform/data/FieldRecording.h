#pragma once
// A component's reflected fields taken down once and played into fresh components of the same type,
// without going through JSON again. References are kept as indices into the copied tree's objects
// and components, so one recording serves every copy.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/EventList.h"
#include "platform/core/Reflect.h"

namespace vk {

class FieldRecording {
public:
    // Maps a referenced object or component to its index in the tree; -1 when it is outside it.
    using ObjectIndex = std::function<int(const GameObject*)>;
    using ComponentIndex = std::function<int(const Component*)>;
    // Maps an index back to the copy's object or component.
    using ObjectAt = std::function<GameObject*(int)>;
    using ComponentAt = std::function<Component*(int)>;

    // False when a field refers outside the tree: such a component cannot be copied this way.
    bool Record(Component& c, const ObjectIndex& objectIndex, const ComponentIndex& componentIndex);
    // False when the component reads other fields than it wrote (it is left partly set).
    bool Play(Component& c, const ObjectAt& objectAt, const ComponentAt& componentAt) const;
    // The same fields with the same values (references by index).
    bool operator==(const FieldRecording& other) const;

    enum class Kind {
        Bool,
        Int,
        LongLong,
        Float,
        Double,
        String,
        Vec2,
        Colour,
        Object,
        ComponentRef,
        Events,
        Record,
        LeaveRecord,
        List,
        Element,
        LeaveElement,
        LeaveList
    };
    struct Item {
        Kind kind = Kind::Bool;
        std::string name;               // empty for a list's element
        const char* literal = nullptr;  // the name as the component spelt it (a string literal)
        bool b = false;
        int i = 0;
        long long ll = 0;
        float f = 0;
        double d = 0;
        std::string s;
        Vector2 v{};
        Color colour{};
        size_t count = 0;
        EventList events;  // targets and object arguments hold no object: see eventTargets
        std::vector<int> eventTargets, eventArgObjects;
    };

private:
    class Recorder;
    class Player;
    std::vector<Item> items_;
};

}  // namespace vk
