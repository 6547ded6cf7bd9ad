/*
 * Turns a touch or a call to PressButton into one timed press cycle. PressButton starts the Timer
 * routine, which moves the arrow out and back through SetArrow and ends by undoing the push and
 * clearing isPressed. While that flag is set further presses are dropped, and they do not extend
 * the countdown. Start has to copy the two arrow angles first, since Timer reads the copies.
 */
#include "props/TimedButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(TimedButton);

void TimedButton::Reflect(Reflector& r) {
    r.Field("timeToUnpress", timeToUnpress);
    r.Field("unpressAnimationTime", unpressAnimationTime);
    r.Field("pushTransform", pushTransform);
    r.Field("pressedOffset", pressedOffset);
    r.Field("arrowTransform", arrowTransform);
    r.Field("arrowRotationMinMax", arrowRotationMinMax);
    r.Field("OnPressed", OnPressed);
    r.Field("OnUnpressed", OnUnpressed);
    r.Method("PressButton", [this] { PressButton(); });
}

void TimedButton::Start() {
    arrowStartRotation = arrowRotationMinMax.x;
    arrowEndRotation = arrowRotationMinMax.y;
    SetArrow(arrowStartRotation);
}

void TimedButton::OnCollisionEnter2D(const Collision2D&) {
    PressButton();
}

void TimedButton::OnTriggerEnter2D(Collider2D&) {
    PressButton();
}

void TimedButton::PressButton() {
    if (isPressed) return;
    // Set before the event fires, so a listener that calls PressButton again returns at once.
    isPressed = true;
    OnPressed.Invoke();
    MovePush(pressedOffset);
    StartRoutine(Timer());
}

Routine TimedButton::Timer() {
    // With the default 3 seconds and angles 90 and -90, t = 1.5 gives the fraction 0.5 and an
    // angle of 0. A time of 0 still runs one pass, where the fallback of 1 avoids a division by
    // zero.
    for (float t = 0.0f; t <= timeToUnpress; t += Time::deltaTime()) {
        SetArrow(mathf::Lerp(arrowStartRotation, arrowEndRotation,
                             timeToUnpress > 0.0f ? t / timeToUnpress : 1.0f));
        co_await Wait::Frame();
    }
    OnUnpressed.Invoke();
    for (float t = 0.0f; t <= unpressAnimationTime; t += Time::deltaTime()) {
        SetArrow(mathf::Lerp(arrowEndRotation, arrowStartRotation,
                             unpressAnimationTime > 0.0f ? t / unpressAnimationTime : 1.0f));
        co_await Wait::Frame();
    }
    // Reverses the relative move made in PressButton, so pressedOffset must not change during a
    // cycle.
    MovePush(-pressedOffset);
    // The loop can end short of the full fraction, so the arrow is put exactly on its start angle.
    SetArrow(arrowStartRotation);
    isPressed = false;
}

void TimedButton::SetArrow(float degrees) {
    if (GameObject* arrow = arrowTransform.get()) arrow->transform().SetLocalRotation(degrees);
}

void TimedButton::MovePush(Vector2 offset) {
    if (GameObject* push = pushTransform.get())
        push->transform().SetLocalPosition(push->transform().localPosition() + offset);
}

}  // namespace vk
