#pragma once
// The turning disc of a prize wheel. A spin builds speed for 0.6 s, coasts for a random while,
// then slows by a fixed factor every physics step until it stops and asks the wheel which
// segment is under the pointer. The segment is decided by where the disc stops, never picked.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class PrizeWheelController;
class PrizeWheelElement;

class PrizeWheelSpinning : public Component {
    VK_COMPONENT(PrizeWheelSpinning)
public:
    static constexpr float kSpeedUpBudget = 0.6f;  // seconds of speeding up
    static constexpr float kSpeedUpPerStep = 30.0f;
    static constexpr float kCoastMin = 0.7f, kCoastMax = 1.5f;

    Ref<GameObject> circleTransform;  // the disc; this object when unset
    float rotationSpeed = 0.0f;       // degrees per second
    float deceleration = 0.97f;
    bool isRotating = true;
    bool isDecelerating = false;
    bool cannotBeInterupted = false;
    PrizeWheelController* prizeWheelController = nullptr;

    void FixedUpdate() override;
    void Update() override;
    void SpinTheWheel(const std::vector<PrizeWheelElement*>& prizeElementsInOrder);
    // The disc's own angle, 0 to 360.
    float GetCircleRotationAngles() const;

    void Reflect(Reflector& r) override;

private:
    GameObject& Disc() const;
    Routine CoastThenSlow();

    float speedUpLeft_ = 0.0f;
};

}  // namespace vk
