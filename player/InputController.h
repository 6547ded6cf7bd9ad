#pragma once
// Turns the primary pointer into an aim and a shot: press starts aiming, dragging follows,
// release fires. Switched off and on by the level session through OnInputEnableChanged.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class Camera;
class CharacterController;
class InputAimer;

class InputController : public Component {
    VK_COMPONENT(InputController)
public:
    Ref<Camera> mainCamera;
    Ref<CharacterController> characterController;
    Ref<InputAimer> inputAimer;
    bool isPressed = false;
    bool inputEnable = true;

    Vector2 GetInputPosition() const;
    void OnInputEnableChanged(bool state);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

private:
    void FindSceneObjects();
};

}  // namespace vk
