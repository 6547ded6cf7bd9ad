#pragma once
// Put on anything a laser should act on; the scene wires what happens when it enters a beam.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace vk {

class LaserEffector : public Component {
    VK_COMPONENT(LaserEffector)
public:
    EventList OnLaserEnterAction;
    EventList OnLaserExplosionAction;

    void OnLaserEnter(bool explosion);
    // A ready target for the wired lists: the effector's object burns away.
    void DestroyObject();

    void Reflect(Reflector& r) override;
};

}  // namespace vk
