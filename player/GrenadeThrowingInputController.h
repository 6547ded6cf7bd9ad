#pragma once
// Turns the pointer into a throw: press anywhere, drag, let go. The drag vector is the finger's
// travel from the press, scaled and capped; dragging right throws right.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class Camera;
class CharacterWithGrenadeController;

class GrenadeThrowingInputController : public Component {
    VK_COMPONENT(GrenadeThrowingInputController)
public:
    float inputSize = 8.0f;
    float inputModifier = 2.0f;
    Ref<Camera> mainCamera;
    Ref<CharacterWithGrenadeController> characterController;
    Vector2 pressPosition;
    bool isPressed = false;
    bool inputEnable = true;

    Vector2 GetInputPosition() const;
    Vector2 GetInputOffset() const;
    // The drag vector for a finger travel: scaled by inputModifier, at most inputSize long.
    Vector2 DragVector(Vector2 travel) const;
    void OnInputEnableChanged(bool state);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
