/*
 * Finds a trampoline's picture and its two colliders, and switches the picture between normal and
 * squashed when something enters the trigger. Awake fills the three references that SetSize and
 * Show use, so it has to run before them. OnTriggerEnter2D picks the reaction by the speed of the
 * entering body, and Squash restores the normal picture after a short wait.
 */
#include "props/TrampolineVorn.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "props/PropSizing.h"

namespace vk {

VK_REGISTER_COMPONENT(TrampolineVorn);

void TrampolineVorn::Reflect(Reflector& r) {
    r.Field("trampolineSize", trampolineSize);
    r.Field("bounceOffset", bounceOffset);
    r.Field("NormalSprite", NormalSprite);
    r.Field("SquashedSprite", SquashedSprite);
    r.Field("minTrampolineSize", minTrampolineSize);
    r.Field("maxTrampolineSize", maxTrampolineSize);
    r.Method("SetSize", [this](const EventArg& a) { SetSize(a.AsFloat()); });
}

void TrampolineVorn::Awake() {
    SRenderer = Ref<SpriteRenderer>::From(gameObject().GetComponentInChildren<SpriteRenderer>(true));
    // The trigger on the object itself senses; the first solid box on it or below it bounces.
    for (BoxCollider2D* box : gameObject().GetComponents<BoxCollider2D>())
        if (box->isTrigger() && !detectionCollider) detectionCollider = Ref<BoxCollider2D>::From(box);
    // Stops at the first box that is not a trigger; further solid boxes are left alone, and
    // SetSize does not resize them.
    for (BoxCollider2D* box : gameObject().GetComponentsInChildren<BoxCollider2D>(true))
        if (!box->isTrigger()) {
            bouncingCollider = Ref<BoxCollider2D>::From(box);
            break;
        }
}

// Gives the picture and both colliders the same clamped width, so what is seen, what bounces and
// what senses agree. With the default limits, 1.0 becomes 1.2 and 7 becomes 5.
void TrampolineVorn::SetSize(float newSize) {
    trampolineSize = std::clamp(newSize, minTrampolineSize, maxTrampolineSize);
    PropSizing::SetWidth(SRenderer.get(), trampolineSize);
    PropSizing::SetWidth(bouncingCollider.get(), trampolineSize);
    PropSizing::SetWidth(detectionCollider.get(), trampolineSize);
}

void TrampolineVorn::OnTriggerEnter2D(Collider2D& other) {
    Rigidbody2D* body = other.attachedRigidbody();
    // A collider without a rigidbody counts as speed 0 and takes the resting branch.
    const float speed = body ? body->velocity().Magnitude() : 0.0f;
    if (speed > kSquashSpeed) {
        // While a squash is running another fast entry starts no second routine, whose earlier or
        // later end would also change the picture.
        if (!isBouncing) StartRoutine(Squash());
    } else {
        // Something resting on the pad keeps it squashed.
        Show(SquashedSprite);
    }
}

Routine TrampolineVorn::Squash() {
    isBouncing = true;
    Show(SquashedSprite);
    co_await Wait::Seconds(kSquashTime);
    Show(NormalSprite);
    isBouncing = false;
}

// An empty sprite name leaves the current picture in place.
void TrampolineVorn::Show(const std::string& sprite) {
    if (SpriteRenderer* r = SRenderer.get(); r && !sprite.empty()) r->sprite = sprite;
}

}  // namespace vk
