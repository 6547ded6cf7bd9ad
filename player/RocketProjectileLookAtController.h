#pragma once
// Keeps a missile pointing where it flies: its local down axis along the body's velocity.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class Rigidbody2D;

class RocketProjectileLookAtController : public Component {
    VK_COMPONENT(RocketProjectileLookAtController)
public:
    Ref<Rigidbody2D> rigidBody;

    // The body rotation for a velocity, in [0, 360): a body at rest is turned to 90.
    static float RotationFor(Vector2 velocity);

    void Awake() override;
    void Update() override;
};

}  // namespace vk
