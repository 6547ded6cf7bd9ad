#pragma once
// The one door through which a blast reaches an object. What the object then does is scene data:
// the event list names its reaction (an enemy's OnExplosion, a crate's Explode, ...).
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace vk {

class Explodable : public Component {
    VK_COMPONENT(Explodable)
public:
    EventList OnExplosionEvent;

    void OnExplosion();

    void Reflect(Reflector& r) override;
};

}  // namespace vk
