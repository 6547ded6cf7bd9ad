/*
 * Runs the calls wired in scene data by looking up target, component and entry point by name at
 * the moment of the event, then runs the listeners added from code. The lookup reuses a
 * component's Reflect: a visitor walks what the component declares and keeps the function whose
 * name matches. A broken entry costs a warning and the rest still run.
 */
#include "platform/core/EventList.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace vk {
namespace {
// A reflector that ignores fields and only looks for one entry point.
class MethodFinder final : public EntryPointVisitor {
public:
    explicit MethodFinder(const std::string& name) : name_(name) {}
    std::function<void(const EventArg&)> found;

    void Method(const char* name, std::function<void(const EventArg&)> fn) override {
        // The first match is kept, so a later declaration of the same name does not replace it.
        if (!found && name_ == name) found = std::move(fn);
    }
    using Reflector::Method;

private:
    // A reference, not a copy: the finder must not outlive the string it was built with.
    const std::string& name_;
};
}  // namespace

bool InvokeEntryPoint(Component& component, const std::string& method, const EventArg& arg) {
    MethodFinder finder(method);
    component.Reflect(finder);
    if (!finder.found) return false;
    // Called only after Reflect has returned, so the entry point does not run in the middle of the
    // walk.
    finder.found(arg);
    return true;
}

int EventList::AddListener(std::function<void(const EventArg&)> f) {
    // Ids only count up, so removing a listener does not free its id for another one.
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(f));
    return id;
}

void EventList::RemoveListener(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [&](const auto& p) { return p.first == id; }),
        listeners_.end());
}

void EventList::Invoke(const EventArg& arg) const {
    // Copies, so an entry point may change this list while it runs.
    auto entries = this->entries;
    for (const EventEntry& e : entries) {
        GameObject* target = e.target.get();
        if (!target) {
            Log::Warning("Event entry " + e.component + "." + e.method + " has no target object");
            continue;
        }
        Component* c = target->GetComponentByTypeName(e.component);
        if (!c) {
            Log::Warning("Event target '" + target->name + "' has no component " + e.component);
            continue;
        }
        const EventArg& passed = e.argMode == EventEntry::ArgMode::Fixed
                                     ? e.fixedArg
                                     : (e.argMode == EventEntry::ArgMode::Dynamic ? arg : EventArg{});
        if (!InvokeEntryPoint(*c, e.method, passed))
            Log::Warning("Component " + e.component + " on '" + target->name + "' has no entry point " +
                         e.method);
    }
    // Copied after the entries have run: a listener added by an entry point is called in this same
    // Invoke, but one added or removed by a listener changes only the next.
    auto listeners = listeners_;
    for (auto& [id, f] : listeners) f(arg);
}

}  // namespace vk
