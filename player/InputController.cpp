/*
 * Feeds the pointer's world position to the character, which aims and fires, and to the aimer,
 * which draws the line. Both get the same point within a frame, and isPressed ties drag and
 * release to an earlier press. References are looked up in Awake and again in Update while one of
 * them is missing.
 */
#include "player/InputController.h"

#include "core/GameActions.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "player/CharacterController.h"
#include "player/InputAimer.h"

namespace vk {

VK_REGISTER_COMPONENT(InputController);

void InputController::Reflect(Reflector& r) {
    r.Field("inputEnable", inputEnable);
    r.Method("OnInputEnableChanged", [this](const EventArg& a) { OnInputEnableChanged(a.AsBool()); });
}

void InputController::Awake() {
    FindSceneObjects();
    GameActions::OnInputEnableChanged.Register(this, &InputController::OnInputEnableChanged);
}

void InputController::OnDestroy() {
    GameActions::OnInputEnableChanged.Unregister(this, &InputController::OnInputEnableChanged);
}

// Fills only the empty references, so repeated calls keep what was already found or assigned.
void InputController::FindSceneObjects() {
    Runtime& rt = gameObject().runtime();
    if (!mainCamera) mainCamera = Ref<Camera>::From(Camera::main());
    if (!characterController)
        characterController = Ref<CharacterController>::From(rt.FindObjectOfType<CharacterController>());
    if (!inputAimer) inputAimer = Ref<InputAimer>::From(rt.FindObjectOfType<InputAimer>());
}

Vector2 InputController::GetInputPosition() const {
    const Vector2 screen = gameObject().runtime().input().pointerPosition();
    Camera* cam = mainCamera.get();
    // Without a camera the raw screen position is returned, so callers get pixels instead of world
    // units.
    return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

void InputController::OnInputEnableChanged(bool state) {
    inputEnable = state;
    if (state) return;
    // Switching off mid-drag hides the line and drops the press without OnAimEnd, so no shot
    // follows. A finger still down when input returns does nothing until a new press.
    if (InputAimer* aimer = inputAimer.get()) aimer->DisableAimTarget();
    isPressed = false;
}

void InputController::Update() {
    if (!inputEnable) return;
    // The level may have been spawned after this object woke up.
    if (!characterController || !inputAimer || !mainCamera) FindSceneObjects();
    CharacterController* character = characterController.get();
    InputAimer* aimer = inputAimer.get();

    if (Input::GetMouseButtonDown(0)) {
        const Vector2 p = GetInputPosition();
        if (aimer) aimer->EnableAimTarget();
        if (character) character->OnAimBegin(p);
        // Must follow the character's call: the line is drawn from the aimer's own position and
        // direction, not from p, so the weapon has to be turned first.
        if (aimer) aimer->SetAimTargetPosition(p);
        isPressed = true;
    } else if (isPressed) {
        const Vector2 p = GetInputPosition();
        if (Input::GetMouseButton(0)) {
            if (character) character->OnAimUpdate(p);
            if (aimer) aimer->SetAimTargetPosition(p);
        } else if (Input::GetMouseButtonUp(0)) {
            if (character) character->OnAimEnd(p);
            if (aimer) aimer->DisableAimTarget();
            isPressed = false;
        }
    }
}

}  // namespace vk
