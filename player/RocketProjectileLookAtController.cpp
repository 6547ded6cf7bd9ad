#include "player/RocketProjectileLookAtController.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Rigidbody2D.h"

namespace vk {

VK_REGISTER_COMPONENT(RocketProjectileLookAtController);

void RocketProjectileLookAtController::Awake() {
    rigidBody = Ref<Rigidbody2D>::From(gameObject().GetComponent<Rigidbody2D>());
}

float RocketProjectileLookAtController::RotationFor(Vector2 v) {
    const float degrees = std::atan2(v.y, v.x) * kRad2Deg + 90.0f;
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

void RocketProjectileLookAtController::Update() {
    // Through the physics step, so the turn sweeps the collider instead of teleporting it; the
    // short way round, so a missile never spins through a full turn to face its flight.
    if (Rigidbody2D* body = rigidBody.get()) {
        const float current = body->rotation();
        body->MoveRotation(current + mathf::WrapAngle(RotationFor(body->velocity()) - current));
    }
}

}  // namespace vk
