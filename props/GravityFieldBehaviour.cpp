/*
 * Cycles a force area through delay, charge, on and off in FixedUpdate. Two states run side by
 * side: fillAmount and the timers decide whether the collider is enabled, while currentSize, from
 * 0 to 1, is the fraction of the length on show. Start sets up both, and growing_ and shrinking_
 * then move currentSize over several steps, so the collider switches at once and the barrier
 * follows.
 */
#include "props/GravityFieldBehaviour.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "props/GravityFieldAnimation.h"
#include "props/PropEffects.h"

namespace vk {

VK_REGISTER_COMPONENT(GravityFieldBehaviour);

void GravityFieldBehaviour::Reflect(Reflector& r) {
    r.Field("_collider", _collider);
    r.Field("enableOnStart", enableOnStart);
    r.Field("visibleOnStart", visibleOnStart);
    r.Field("_enableTime", _enableTime);
    r.Field("_fillTime", _fillTime);
    r.Field("_delayTime", _delayTime);
    r.Field("size", size);
    r.Field("gravityFieldAnimation", gravityFieldAnimation);
    r.Method("EnableGravityField", [this] { EnableGravityField(); });
    r.Method("DisableGravityField", [this] { DisableGravityField(); });
}

void GravityFieldBehaviour::Awake() {
    if (!_collider) _collider = Ref<Collider2D>::From(gameObject().GetComponent<Collider2D>());
    if (!gravityFieldAnimation)
        gravityFieldAnimation = Ref<GravityFieldAnimation>::From(
            gameObject().GetComponentInChildren<GravityFieldAnimation>(true));
}

void GravityFieldBehaviour::Start() {
    if (GravityFieldAnimation* animation = gravityFieldAnimation.get()) animation->SetSize(size);
    // The area rises from the field's base along its up axis, as long as the field.
    if (auto* box = dynamic_cast<BoxCollider2D*>(_collider.get())) {
        // The width is kept. Shifting the centre by half the length puts the lower edge at the
        // base: a size of 4 with offset 2 covers 0 to 4. Colliders of other shapes are left as
        // they are.
        box->SetSize({box->size().x, size});
        box->SetOffset({box->offset().x, size / 2.0f});
    }
    isDelay = _delayTime > 0.0f;
    visibleTime = _enableTime;
    if (visibleOnStart) {
        fillAmount = 1.0f;
        currentSize = 1.0f;
        if (GravityFieldAnimation* animation = gravityFieldAnimation.get()) animation->StartParticles();
    } else {
        fillAmount = 0.0f;
        currentSize = 0.0f;
        if (GravityFieldAnimation* animation = gravityFieldAnimation.get()) animation->StopParticles();
    }
    // The first look is set outright: the animation's remembered length may already equal it.
    if (GravityFieldAnimation* animation = gravityFieldAnimation.get()) {
        animation->size = currentSize * size;
        animation->UpdateVisible(animation->size);
    }
    // The collider follows visibleOnStart, while enableOnStart governs the timer. A field that
    // starts visible but not enabled therefore stays on until a switch acts on it.
    SetColliderEnabled(fillAmount >= 1.0f);
    gravityFieldEnabled = enableOnStart;
}

// The collider itself is the record of being on; a field without one counts as off.
bool GravityFieldBehaviour::IsOn() const {
    const Collider2D* c = _collider.get();
    return c && c->enabled();
}

void GravityFieldBehaviour::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    if (gravityFieldEnabled) {
        // The delay runs once, since nothing sets isDelay again after Start. Disabling the field
        // partway pauses the count and keeps its progress.
        if (isDelay) {
            if (delayCounter < _delayTime)
                delayCounter += dt;
            else
                isDelay = false;
        } else {
            if (fillAmount < 1.0f) {
                // With a fill time of 1 and steps of 0.02, charging takes about 50 steps. The
                // lower bound on the divisor lets a fill time of 0 charge in a single step.
                // Clamping yields exactly 1, which the equality tests below rely on.
                fillAmount = std::clamp(fillAmount + dt / std::max(_fillTime, 1e-4f), 0.0f, 1.0f);
                if (fillAmount == 1.0f) {
                    visibleTime = _enableTime;
                    if (GravityFieldAnimation* animation = gravityFieldAnimation.get())
                        animation->StartParticles();
                }
            } else {
                visibleTime -= dt;
                // DisableField resets fillAmount to 0, so the line below keeps the collider off
                // and the next step begins charging again.
                if (visibleTime <= 0.0f) DisableField();
            }
            SetColliderEnabled(fillAmount == 1.0f);
            // If the barrier is still shrinking when the charge completes, this waits until it
            // reaches 0. Growth begins in the same step, further down, so the test fails next time
            // and the sound is not repeated.
            if (fillAmount == 1.0f && currentSize == 0.0f) StartGrowing();
        }
    }
    // Growing and shrinking run every step, whether or not the timer still runs.
    if (growing_) {
        // The change is per physics step, not per second: from 0 it takes six steps to 0.9, and
        // the seventh is clamped to 1. Shrinking takes seven as well. Landing exactly on 0 or 1 is
        // what ends the motion and satisfies the tests elsewhere.
        currentSize = std::clamp(currentSize + kSizeStep, 0.0f, 1.0f);
        ShowLength();
        growing_ = currentSize < 1.0f;
    } else if (shrinking_) {
        currentSize = std::clamp(currentSize - kSizeStep, 0.0f, 1.0f);
        ShowLength();
        shrinking_ = currentSize > 0.0f;
    }
}

void GravityFieldBehaviour::EnableGravityField() {
    gravityFieldEnabled = true;
}

void GravityFieldBehaviour::DisableGravityField() {
    gravityFieldEnabled = false;
    // Switches the field off at once instead of letting the on time run out; a later enable has to
    // charge from 0.
    DisableField();
}

void GravityFieldBehaviour::DisableField() {
    fillAmount = 0.0f;
    SetColliderEnabled(false);
    if (GravityFieldAnimation* animation = gravityFieldAnimation.get()) animation->StopParticles();
    // Below full size no shrinking starts here, so disabling a hidden field makes no sound.
    if (currentSize >= 1.0f) StartShrinking();
}

void GravityFieldBehaviour::StartGrowing() {
    PropEffects::Play("snd_force_field_activate");
    shrinking_ = false;
    growing_ = true;
}

void GravityFieldBehaviour::StartShrinking() {
    PropEffects::Play("snd_force_field_deactivate");
    // FixedUpdate tests growing_ first, so leaving it set would let growth win over shrinking.
    growing_ = false;
    shrinking_ = true;
}

void GravityFieldBehaviour::SetColliderEnabled(bool on) {
    // FixedUpdate calls this step after step, so the collider is touched just when its state has
    // to change.
    if (Collider2D* c = _collider.get(); c && c->enabled() != on) c->SetEnabled(on);
}

void GravityFieldBehaviour::ShowLength() {
    if (GravityFieldAnimation* animation = gravityFieldAnimation.get())
        animation->UpdateSize(currentSize * size);
}

}  // namespace vk
