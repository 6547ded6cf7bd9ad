#pragma once
// Sends the device's back key (Escape) to the topmost open panel. Panels register when they open
// and unregister in their own close path; destroyed ones are dropped at the next dispatch.
#include <vector>

#include "core/Singleton.h"
#include "menus/IBackAction.h"

namespace vk {

class BackManager : public Singleton<BackManager> {
    VK_COMPONENT(BackManager)
public:
    // False when the panel was already registered. The panel must be a component.
    bool RegisterObject(IBackAction* action);
    // False when the panel was not registered.
    bool UnregisterObject(IBackAction* action);
    void Update() override;
    // Calls the topmost live panel; true if one was called.
    bool Dispatch();
    size_t Count() const { return backObjects_.size(); }

private:
    struct Entry {
        IBackAction* action;
        Ref<Component> owner;  // reads empty once the panel is destroyed
    };
    std::vector<Entry> backObjects_;
};

}  // namespace vk
