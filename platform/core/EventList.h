#pragma once
// An event list wired in scene data: each entry names a target object, a component type on it, a
// public entry point and an argument (none, a fixed value, or the event's own argument). Code may
// also add plain listeners. Invoking calls the scene entries in order, then the code listeners.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"

namespace vk {

struct EventEntry {
    enum class ArgMode { None, Fixed, Dynamic };
    Ref<GameObject> target;
    std::string component;  // registered type name
    std::string method;
    ArgMode argMode = ArgMode::None;
    EventArg fixedArg;
};

class EventList {
public:
    std::vector<EventEntry> entries;

    int AddListener(std::function<void(const EventArg&)> f);
    int AddListener(std::function<void()> f) {
        return AddListener(std::function<void(const EventArg&)>([f](const EventArg&) { f(); }));
    }
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    // Missing targets, components or entry points are logged and skipped.
    void Invoke(const EventArg& arg = {}) const;

private:
    std::vector<std::pair<int, std::function<void(const EventArg&)>>> listeners_;
    int nextId_ = 1;
};

// Finds the entry point `method` of `component` through its Reflect and calls it. False if absent.
bool InvokeEntryPoint(Component& component, const std::string& method, const EventArg& arg);

}  // namespace vk
