/*
 * Turns one press, drag and release into OnAimBegin, OnAimUpdate and OnAimEnd calls on the
 * character component of the same object. Each call gets an offset from pressPosition, not a
 * point. isPressed links the steps, so a drag or release counts only after a press seen while
 * input was enabled.
 */
#include "player/GrenadeThrowingInputController.h"

#include "core/GameActions.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "player/CharacterWithGrenadeController.h"

namespace vk {

VK_REGISTER_COMPONENT(GrenadeThrowingInputController);

void GrenadeThrowingInputController::Reflect(Reflector& r) {
    r.Field("inputSize", inputSize);
    r.Field("inputModifier", inputModifier);
    r.Field("inputEnable", inputEnable);
    r.Method("OnInputEnableChanged", [this](const EventArg& a) { OnInputEnableChanged(a.AsBool()); });
}

void GrenadeThrowingInputController::Awake() {
    characterController = Ref<CharacterWithGrenadeController>::From(
        gameObject().GetComponent<CharacterWithGrenadeController>());
    GameActions::OnInputEnableChanged.Register(this, &GrenadeThrowingInputController::OnInputEnableChanged);
}

void GrenadeThrowingInputController::OnDestroy() {
    // Matches the Register in Awake, since the handler is bound to this object and must not
    // outlive it.
    GameActions::OnInputEnableChanged.Unregister(this, &GrenadeThrowingInputController::OnInputEnableChanged);
}

Vector2 GrenadeThrowingInputController::GetInputPosition() const {
    const Vector2 screen = gameObject().runtime().input().pointerPosition();
    Camera* cam = mainCamera.get();
    return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

// With the defaults, a travel of (3, 0) gives (6, 0), while (6, 0) gives 12 and is cut to (8, 0).
// The cap is reached at 4 units of travel and keeps the direction.
Vector2 GrenadeThrowingInputController::DragVector(Vector2 travel) const {
    Vector2 v = travel * inputModifier;
    if (v.Magnitude() > inputSize) v = v.Normalized() * inputSize;
    return v;
}

Vector2 GrenadeThrowingInputController::GetInputOffset() const {
    return DragVector(GetInputPosition() - pressPosition);
}

void GrenadeThrowingInputController::OnInputEnableChanged(bool state) {
    inputEnable = state;
    // The aim is cancelled; the dots stay as they are.
    if (!state) isPressed = false;
}

void GrenadeThrowingInputController::Update() {
    if (!inputEnable) return;
    // The camera of the scene may come after this object woke up.
    if (!mainCamera) mainCamera = Ref<Camera>::From(Camera::main());
    CharacterWithGrenadeController* character = characterController.get();
    if (Input::GetMouseButtonDown(0)) {
        pressPosition = GetInputPosition();
        isPressed = true;
        // pressPosition was set just above from the same pointer, so the aim begins with a zero
        // offset.
        if (character) character->OnAimBegin(GetInputOffset());
    } else if (isPressed) {
        if (Input::GetMouseButton(0)) {
            if (character) character->OnAimUpdate(GetInputOffset());
        } else if (Input::GetMouseButtonUp(0)) {
            isPressed = false;
            // The offset is measured afresh here, so movement since the last held frame still
            // counts in the throw.
            if (character) character->OnAimEnd(GetInputOffset());
        }
    }
}

}  // namespace vk
