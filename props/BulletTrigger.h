#pragma once
// A trigger area that hands each bullet entering it to its action; a one-time trigger removes
// itself after the first (its object stays).
#include "platform/core/Component.h"
#include "props/BulletTriggetAction.h"

namespace vk {

class Collider2D;

class BulletTrigger : public Component {
    VK_COMPONENT(BulletTrigger)
public:
    bool oneTimeUse = false;
    BulletTriggetAction triggerAction;

    bool OneTimeUse() const { return oneTimeUse; }

    void OnTriggerEnter2D(Collider2D& other) override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
