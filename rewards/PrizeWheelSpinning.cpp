/*
 * Turns the disc and tells the wheel controller when it has stopped. SpinTheWheel starts the
 * motion and a timed routine; FixedUpdate does the turning, first adding speed and then, once
 * isDecelerating is set, cutting it until the disc halts.
 */
#include "rewards/PrizeWheelSpinning.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "rewards/PrizeWheelController.h"
#include "rewards/WheelGeometry.h"

namespace vk {

VK_REGISTER_COMPONENT(PrizeWheelSpinning);

void PrizeWheelSpinning::Reflect(Reflector& r) {
    r.Field("circleTransform", circleTransform);
    r.Field("rotationSpeed", rotationSpeed);
    r.Field("deceleration", deceleration);
}

GameObject& PrizeWheelSpinning::Disc() const {
    GameObject* disc = circleTransform.get();
    return disc ? *disc : gameObject();
}

float PrizeWheelSpinning::GetCircleRotationAngles() const {
    return WheelGeometry::Normalized(Disc().transform().localRotation());
}

// The speed changes per physics step, so the step length is part of the feel.
void PrizeWheelSpinning::FixedUpdate() {
    if (!isRotating) return;
    const float step = Time::fixedDeltaTime();
    if (speedUpLeft_ > 0.0f) {
        rotationSpeed += kSpeedUpPerStep;
        speedUpLeft_ -= step;
    }
    Transform& disc = Disc().transform();
    // Subtracting makes the angle fall, the direction PrizeWheelElement relies on for its ticks.
    disc.SetLocalRotation(WheelGeometry::Normalized(disc.localRotation() - rotationSpeed * step));
    if (!isDecelerating) return;
    rotationSpeed *= deceleration;
    // Multiplying only creeps towards zero, so anything below 1 degree per second counts as
    // stopped. From 900 at 0.97 a step that takes about 224 steps.
    if (rotationSpeed >= 1.0f) return;
    rotationSpeed = 0.0f;
    // The state is cleared before the controller is told, so it finds the disc at rest and hears
    // of each stop once.
    isRotating = false;
    isDecelerating = false;
    cannotBeInterupted = false;
    if (prizeWheelController) prizeWheelController->FindSelectedElement();
}

// Development key: B lets the disc coast on, or slows it.
void PrizeWheelSpinning::Update() {
    if (Input::GetKeyDown("B")) isDecelerating = !isDecelerating;
}

void PrizeWheelSpinning::SpinTheWheel(const std::vector<PrizeWheelElement*>& /*prizeElementsInOrder*/) {
    cannotBeInterupted = true;
    isRotating = true;
    // One step is taken off the budget for this first addition. With a 0.02 s step, a spin from
    // rest gets about 30 additions of 30, or 900 degrees per second.
    rotationSpeed += kSpeedUpPerStep;
    speedUpLeft_ = kSpeedUpBudget - Time::fixedDeltaTime();
    StartRoutine(CoastThenSlow());
}

Routine PrizeWheelSpinning::CoastThenSlow() {
    // The wait runs from the start of the spin, and its minimum of 0.7 s outlasts the 0.6 s of
    // speeding up.
    co_await Wait::Seconds(gameObject().runtime().random().Range(kCoastMin, kCoastMax));
    isDecelerating = true;
}

}  // namespace vk
