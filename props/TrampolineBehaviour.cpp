/*
 * Keeps the parts of a trampoline in step with one width, animates hard landings and swaps the
 * whole for its broken version. Start applies the stored size through SetSize, which is also the
 * way to resize it later. A hard collision restarts the HitAnimation routine held in hit_.
 * DestroyTrampoline stops that routine and sets destroyed, after which collisions are ignored and
 * a second blast does nothing.
 */
#include "props/TrampolineBehaviour.h"

#include <algorithm>

#include "audio/AudioController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/SpriteRenderer.h"
#include "props/PropSizing.h"

namespace vk {

VK_REGISTER_COMPONENT(TrampolineBehaviour);

namespace {
void SetVisible(SpriteRenderer* sprite, bool visible) {
    if (sprite) sprite->SetEnabled(visible);
}
// Moves an object sideways only and keeps its local height; a missing object is skipped.
void SetLocalX(GameObject* object, float x) {
    if (!object) return;
    const Vector2 p = object->transform().localPosition();
    object->transform().SetLocalPosition({x, p.y});
}
}  // namespace

void TrampolineBehaviour::Reflect(Reflector& r) {
    r.Field("minTrampolineSize", minTrampolineSize);
    r.Field("maxTrampolineSize", maxTrampolineSize);
    r.Field("trampolineSize", trampolineSize);
    r.Field("bounceOffset", bounceOffset);
    r.Field("bouncyCollider", bouncyCollider);
    r.Field("bouncyMaterial", bouncyMaterial);
    r.Field("bottomMaterial", bottomMaterial);
    r.Field("springMaterial", springMaterial);
    r.Field("destroyedTrampoline", destroyedTrampoline);
    r.Field("leftLeg", leftLeg);
    r.Field("rightLeg", rightLeg);
    r.Field("destroyParticles", destroyParticles);
    r.Method("SetSize", [this](const EventArg& a) { SetSize(a.AsFloat()); });
    r.Method("PlayHitAnimation", [this] { PlayHitAnimation(); });
    r.Method("OnExplosion", [this] { OnExplosion(); });
    r.Method("DestroyTrampoline", [this] { DestroyTrampoline(); });
}

void TrampolineBehaviour::Start() {
    SetSize(trampolineSize);
}

// Clamps the width and spreads it over all the parts; minTrampolineSize must not exceed
// maxTrampolineSize, as std::clamp requires. With the default limits a request for 6 becomes 5:
// the bottom is 4.95 wide, the spring 4.9, and the legs stand at -2.5 and 2.5.
void TrampolineBehaviour::SetSize(float newSize) {
    const float size = std::clamp(newSize, minTrampolineSize, maxTrampolineSize);
    trampolineSize = size;
    PropSizing::SetWidth(bouncyMaterial.get(), size);
    PropSizing::SetWidth(bottomMaterial.get(), size - 0.05f);
    PropSizing::SetWidth(springMaterial.get(), size - 0.1f);
    SetLocalX(leftLeg.get(), -size / 2.0f);
    SetLocalX(rightLeg.get(), size / 2.0f);
    PropSizing::SetWidth(bouncyCollider.get(), size);
    // The broken version is sized along with the rest, so it already fits when DestroyTrampoline
    // shows it.
    if (GameObject* broken = destroyedTrampoline.get())
        PropSizing::SetWidth(broken->GetComponent<SpriteRenderer>(), size);
}

void TrampolineBehaviour::OnCollisionEnter2D(const Collision2D& collision) {
    if (destroyed || collision.relativeVelocity.Magnitude() <= kHitSpeed) return;
    PlayHitAnimation();
    if (AudioController* audio = AudioController::instance()) audio->Play("snd_trampoline_jump");
}

void TrampolineBehaviour::PlayHitAnimation() {
    // A new hit replaces a running one; two routines at once would both write the pad's position.
    hit_.Stop();
    hit_ = StartRoutine(HitAnimation());
}

Routine TrampolineBehaviour::HitAnimation() {
    SpriteRenderer* pad = bouncyMaterial.get();
    if (!pad) co_return;
    Transform& t = pad->transform();
    const float x = t.localPosition().x;
    t.SetLocalPosition({x, 0.0f});
    co_await Wait::Seconds(0.01);
    // The reference is read again after each wait, because the pad may have been destroyed in the
    // meantime.
    if ((pad = bouncyMaterial.get())) pad->transform().SetLocalPosition({x, bounceOffset});
    co_await Wait::Seconds(0.05);
    if ((pad = bouncyMaterial.get())) pad->transform().SetLocalPosition({x, 0.0f});
}

void TrampolineBehaviour::OnExplosion() {
    DestroyTrampoline();
}

void TrampolineBehaviour::DestroyTrampoline() {
    if (destroyed) return;
    destroyed = true;
    hit_.Stop();
    if (BoxCollider2D* box = bouncyCollider.get()) box->SetEnabled(false);
    if (GameObject* broken = destroyedTrampoline.get()) broken->SetActive(true);
    SetVisible(bouncyMaterial.get(), false);
    SetVisible(bottomMaterial.get(), false);
    SetVisible(springMaterial.get(), false);
    if (destroyParticles.empty()) return;
    const Vector2 centre = transform().position();
    const Vector2 right = transform().right();
    // Places debris along the pad's own right axis, so it follows a rotated trampoline. At width
    // 1.2, x takes the values 0.5 and 1.0, which puts pieces at -0.1 and +0.4 from the centre; the
    // ends themselves get none.
    for (float x = kDebrisSpacing; x < trampolineSize; x += kDebrisSpacing)
        Templates::Instantiate(destroyParticles, centre - right * (trampolineSize / 2.0f - x), 0.0f);
}

}  // namespace vk
