/*
 * Moves a pillar between its retracted and extended heights with two routines. StartWait covers
 * the opening hold, Change covers one move plus the hold after it, and StartChange is the gate in
 * front of every move. For a freely cycling pillar Update asks for the next change as soon as the
 * flags startWaiting_, isMoving and enableOnStart are all down.
 */
#include "props/PillarBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace vk {

VK_REGISTER_COMPONENT(PillarBehaviour);

void PillarBehaviour::Reflect(Reflector& r) {
    r.Field("PillarSR", PillarSR);
    r.Field("enableOnStart", enableOnStart);
    r.Field("buttonAction", buttonAction);
    r.Field("oneTimeUse", oneTimeUse);
    r.Field("activeTime", activeTime);
    r.Field("inActiveTime", inActiveTime);
    r.Field("movingTime", movingTime);
    r.Field("size", size);
    r.Method("ActivatePillar", [this] { ActivatePillar(); });
}

void PillarBehaviour::Start() {
    if (!PillarSR) PillarSR = Ref<SpriteRenderer>::From(gameObject().GetComponent<SpriteRenderer>());
    collider_ = Ref<BoxCollider2D>::From(gameObject().GetComponent<BoxCollider2D>());
    // Every later height is computed from this authored size, so it must be read before the first
    // SetHeightFraction call.
    if (SpriteRenderer* sprite = PillarSR.get()) baseSize = sprite->size;
    if (enableOnStart) {
        isActive = true;
        SetHeightFraction(1.0f);
    } else {
        SetHeightFraction(0.0f);
    }
    // A pillar waiting for its switch must not move by itself when the first wait ends.
    StartRoutine(StartWait(!buttonAction));
}

void PillarBehaviour::Update() {
    if (!isMoving && !startWaiting_ && !enableOnStart && !oneTimeUse && !buttonAction) StartChange();
}

void PillarBehaviour::ActivatePillar() {
    StartRoutine(StartWait(true));
    // Clearing the flag hands a reusable pillar over to Update, which keeps it cycling after this
    // first switch.
    if (!oneTimeUse) buttonAction = false;
    StartChange();
}

void PillarBehaviour::SetHeightFraction(float f) {
    SpriteRenderer* sprite = PillarSR.get();
    if (!sprite) return;
    // With a base height of 2 and size 1, f = 0.5 gives 2 * 1.5 = 3.
    sprite->size = {baseSize.x, baseSize.y * (1.0f + size * f)};
    BoxCollider2D* box = collider_.get();
    Rect rect;
    if (!box || !sprite->LocalRect(rect)) return;
    box->SetSize({rect.width, rect.height});
    box->SetOffset(rect.center());
}

Routine PillarBehaviour::StartWait(bool changeAfter) {
    // The state is captured before the wait, because a switch may change isActive while this
    // routine sleeps.
    const bool extended = isActive;
    startWaiting_ = true;
    co_await Wait::Seconds(extended ? activeTime : inActiveTime);
    startWaiting_ = false;
    if (extended) enableOnStart = false;
    // Only one-time pillars change from here; cycling ones are started by Update once the flag
    // above is down.
    if (changeAfter && oneTimeUse) StartChange();
}

void PillarBehaviour::StartChange() {
    // A one-time pillar changes once, however many waits and switches ask.
    if (isMoving || (oneTimeUse && changedOnce_)) return;
    changedOnce_ = true;
    isMoving = true;
    StartRoutine(Change());
}

Routine PillarBehaviour::Change() {
    for (float t = 0.0f; t <= movingTime; t += Time::deltaTime()) {
        // A movingTime of 0 would divide by zero, so the single pass jumps straight to the end.
        const float f = mathf::Clamp01(movingTime > 0.0f ? t / movingTime : 1.0f);
        SetHeightFraction(isActive ? 1.0f - f : f);
        co_await Wait::Frame();
    }
    // The flip comes after the move, since the loop reads isActive as the state being left.
    isActive = !isActive;
    SetHeightFraction(isActive ? 1.0f : 0.0f);
    // isMoving stays up through this hold, which keeps Update and switches from starting another
    // change early.
    co_await Wait::Seconds(isActive ? activeTime : inActiveTime);
    isMoving = false;
}

}  // namespace vk
