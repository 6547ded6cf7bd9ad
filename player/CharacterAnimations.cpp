/*
 * Eases the arm back to the rotation it had at creation. OnStopAiming starts a routine that waits,
 * then turns the arm frame by frame, and OnAiming stops that routine so it does not fight the
 * player's aim.
 */
#include "player/CharacterAnimations.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(CharacterAnimations);

void CharacterAnimations::Reflect(Reflector& r) {
    r.Field("armTransform", armTransform);
    r.Field("armReturnAnimationTime", armReturnAnimationTime);
    r.Field("animationDelay", animationDelay);
}

void CharacterAnimations::Awake() {
    if (GameObject* arm = armTransform.get()) targetRotation = arm->transform().rotation();
}

void CharacterAnimations::OnAiming() {
    // The handle is kept: a stopped routine simply reports that it no longer runs.
    armReturnRoutine.Stop();
}

void CharacterAnimations::OnStopAiming() {
    armReturnRoutine = StartRoutine(ArmReturn());
}

Routine CharacterAnimations::ArmReturn() {
    co_await Wait::Seconds(animationDelay);
    GameObject* arm = armTransform.get();
    if (!arm) co_return;
    const float start = arm->transform().rotation();
    // From 350 back to 10 the plain difference is -340, which wraps to a turn of +20.
    const float turn = mathf::WrapAngle(targetRotation - start);  // the shorter way round
    // A zero or negative time gives a huge speed, so the turn ends after one frame of ordinary
    // length.
    const float speed = armReturnAnimationTime > 0.0f ? 1.0f / armReturnAnimationTime : 1e9f;
    float progress = 0.0f;
    while (progress < 1.0f) {
        // The arm can be destroyed while the routine waits, so the reference is tested before the
        // raw pointer is used again.
        if (!armTransform) co_return;
        arm->transform().SetRotation(start + turn * progress);
        progress += gameObject().runtime().time().deltaTime * speed;
        co_await Wait::Frame();
    }
    // The loop's last step falls short of the full turn, so the rest rotation is set exactly here.
    if (armTransform) arm->transform().SetRotation(targetRotation);
}

}  // namespace vk
