/*
 * Flips a two-state lever and swings its handle between two angles. ToggleLever changes the state,
 * fires the matching events and sound, and sets up a swing; Update then advances the swing and
 * unlocks the lever at its end. canBePressed is both the lock against new toggles and the sign
 * that no swing is running.
 */
#include "props/Lever.h"

#include "audio/AudioController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"

namespace vk {

VK_REGISTER_COMPONENT(Lever);

void Lever::Reflect(Reflector& r) {
    r.Field("handleTransform", handleTransform);
    r.Field("handleRotationMinMax", handleRotationMinMax);
    r.Field("toggleTime", toggleTime);
    r.Field("OnPressed", OnPressed);
    r.Field("OnUnpressed", OnUnpressed);
    r.Field("offSprite", offSprite);
    r.Field("onSprite", onSprite);
    r.Method("ToggleLever", [this] { ToggleLever(); });
}

void Lever::Awake() {
    renderer = Ref<SpriteRenderer>::From(gameObject().GetComponent<SpriteRenderer>());
}

void Lever::Start() {
    // A zero or negative time would break the division below; it becomes 0.0001 s, which gives a
    // speed of 10000 and a swing that ends almost at once.
    if (toggleTime <= 0.0f) toggleTime = kShortestToggleTime;
    toggleSpeed = 1.0f / toggleTime;
    SetHandleAngle(isPressed ? handleRotationMinMax.y : handleRotationMinMax.x);
    ShowState();
}

void Lever::ShowState() {
    const std::string& picture = isPressed ? onSprite : offSprite;
    // An empty picture name leaves the current sprite in place.
    if (SpriteRenderer* r = renderer.get(); r && !picture.empty()) r->sprite = picture;
}

void Lever::OnTriggerEnter2D(Collider2D&) {
    ToggleLever();
}

void Lever::ToggleLever() {
    if (!canBePressed) return;
    isPressed = !isPressed;
    AudioController* audio = AudioController::instance();
    if (isPressed) {
        // Listeners run when the swing begins, not when the handle arrives.
        OnPressed.Invoke();
        if (audio) audio->Play("snd_lever_on");
    } else {
        OnUnpressed.Invoke();
        if (audio) audio->Play("snd_lever_off");
    }
    // isPressed is already flipped here, so switching on swings from x to y, by default from 30 to
    // -30 degrees.
    from_ = isPressed ? handleRotationMinMax.x : handleRotationMinMax.y;
    to_ = isPressed ? handleRotationMinMax.y : handleRotationMinMax.x;
    progress_ = 0.0f;
    canBePressed = false;
    ShowState();
}

void Lever::Update() {
    if (canBePressed) return;
    // With toggleTime 0.25 the speed is 4, so a frame of 0.05 s adds 0.2 and the swing takes about
    // five frames.
    progress_ += Time::deltaTime() * toggleSpeed;
    if (progress_ >= 1.0f) {
        // Progress can overshoot 1 on a long frame, so the end angle is set exactly instead of
        // being interpolated.
        SetHandleAngle(to_);
        canBePressed = true;
        return;
    }
    SetHandleAngle(mathf::Lerp(from_, to_, progress_));
}

void Lever::SetHandleAngle(float degrees) {
    if (GameObject* handle = handleTransform.get()) handle->transform().SetLocalRotation(degrees);
}

}  // namespace vk
