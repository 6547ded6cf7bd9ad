/*
 * Keeps panels in the order they registered, so the last entry counts as the topmost. Update turns
 * an Escape press into one Dispatch, which walks the list from its end and stops at the first live
 * panel, so one press reaches at most one panel.
 */
#include "menus/BackManager.h"

#include <algorithm>

#include "platform/core/Device.h"
#include "platform/core/Input.h"

namespace vk {

bool BackManager::RegisterObject(IBackAction* action) {
    auto* component = dynamic_cast<Component*>(action);
    if (!action || !component) return false;
    // A leftover entry of a destroyed panel is no duplicate, so a new panel at the same address
    // can still register.
    for (auto& e : backObjects_)
        if (e.action == action && e.owner) return false;
    backObjects_.push_back({action, Ref<Component>::From(component)});
    return true;
}

bool BackManager::UnregisterObject(IBackAction* action) {
    for (size_t i = 0; i < backObjects_.size(); ++i)
        if (backObjects_[i].action == action) {
            backObjects_.erase(backObjects_.begin() + static_cast<long>(i));
            return true;
        }
    return false;
}

void BackManager::Update() {
    if (!Input::GetKeyDown("Escape")) return;
    // The back key exists on Android; the desktop build stands in for the development environment.
    const std::string platform = Device::Platform();
    if (platform != "Android" && platform != "LinuxPlayer" && platform != "LinuxEditor") return;
    Dispatch();
}

bool BackManager::Dispatch() {
    // Going backwards, an erase at i shifts just the entries already visited.
    for (int i = static_cast<int>(backObjects_.size()) - 1; i >= 0; --i) {
        // Copied, since OnBackAction may unregister the panel and erase this entry.
        Entry e = backObjects_[static_cast<size_t>(i)];
        Component* owner = e.owner.get();
        if (!owner || owner->isDestroyed()) {
            backObjects_.erase(backObjects_.begin() + i);
            continue;
        }
        e.action->OnBackAction();
        return true;
    }
    return false;
}

}  // namespace vk
