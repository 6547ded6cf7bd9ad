#pragma once
// Brings the arm back to its rest pose a moment after a shot; a new press stops it where it is.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class CharacterAnimations : public Component {
    VK_COMPONENT(CharacterAnimations)
public:
    Ref<GameObject> armTransform;
    float armReturnAnimationTime = 0.3f;
    float animationDelay = 0.5f;
    RoutineHandle armReturnRoutine;
    float targetRotation = 0.0f;  // the arm's rest rotation (world degrees), taken at creation

    void OnAiming();
    void OnStopAiming();

    void Awake() override;
    void Reflect(Reflector& r) override;

private:
    Routine ArmReturn();
};

}  // namespace vk
