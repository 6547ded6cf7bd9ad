#pragma once
// A wooden box: any bullet breaks it, and so does any body that meets it hard enough.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vk {

class DestructibleBox : public Component {
    VK_COMPONENT(DestructibleBox)
public:
    Vector2 colliderEdge;
    float destroyVelocityThreshold = 10.0f;
    std::string destructionParticles;

    void DestroyBox();
    bool AdjustColliderSizeToSpriteSize();

    void OnCollisionEnter2D(const Collision2D& collision) override;
    void Reflect(Reflector& r) override;

private:
    bool destroyed_ = false;
};

}  // namespace vk
