#pragma once
// The event list of a bullet trigger: its entries may take the touching bullet as their argument.
#include "platform/core/EventList.h"

namespace vk {

class GameObject;

class BulletTriggetAction : public EventList {
public:
    void Invoke(GameObject* bullet) const;
};

}  // namespace vk
