/*
 * Picks dead enemies and brings them back in a timed routine. Update gathers the dead and starts
 * ResurrectionRun, which steps through delay, fade-out, energy travel and revival. The fades run
 * as tweens beside the routine, and their callbacks work on currentlyResurected, so that list must
 * stay unchanged while a fade is running. travelEffects_ matches it index by index.
 */
#include "enemies/EnemyNecroBehaviour.h"

#include <algorithm>

#include "enemies/NecroTombstoneBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"

namespace vk {

VK_REGISTER_COMPONENT(EnemyNecroBehaviour);

void EnemyNecroBehaviour::Reflect(Reflector& r) {
    r.Field("EnemyController", EnemyController);
    r.Field("RessurectAll", RessurectAll);
    r.Field("appearingTime", appearingTime);
    r.Field("travelTime", travelTime);
    r.Field("ressurectionDelay", ressurectionDelay);
    r.Field("RessurectParticles", RessurectParticles);
}

void EnemyNecroBehaviour::Awake() {
    if (!EnemyController)
        EnemyController =
            Ref<vk::EnemyController>::From(gameObject().GetComponentInChildren<vk::EnemyController>(true));
    // The list is taken once, so an enemy created later is never called back.
    Enemies.clear();
    for (vk::EnemyController* e : gameObject().runtime().FindObjectsOfType<vk::EnemyController>(true))
        Enemies.push_back(Ref<vk::EnemyController>::From(e));
}

void EnemyNecroBehaviour::Update() {
    const vk::EnemyController* self = EnemyController.get();
    if (!self || self->IsDead()) return;
    // Only one call at a time: a call started while another runs would end at its first step.
    if (isRessurecting) return;
    // Built afresh each time from the full list. The necromancer's own controller is in that list
    // but cannot be chosen, since a dead necromancer has already returned above.
    DeadEnemies.clear();
    for (auto& e : Enemies)
        if (e && e->IsDead()) DeadEnemies.push_back(e);
    if (DeadEnemies.empty()) return;
    std::vector<Ref<vk::EnemyController>> chosen;
    if (RessurectAll)
        chosen = DeadEnemies;
    else
        chosen.push_back(DeadEnemies[static_cast<size_t>(
            gameObject().runtime().random().Range(0, static_cast<int>(DeadEnemies.size())))]);
    ResurectRoutine = StartRoutine(ResurrectionRun(std::move(chosen)));
    isRessurecting = true;
}

// The list is taken by value because the routine outlives the Update that started it; a reference
// would dangle after the first wait.
Routine EnemyNecroBehaviour::ResurrectionRun(std::vector<Ref<vk::EnemyController>> chosen) {
    co_await Wait::Seconds(ressurectionDelay);
    // Until this point the list still holds the previous call's bodies, whose fade-in may be
    // running. Keep ressurectionDelay longer than appearingTime, as the defaults of 3 and 1 do, or
    // that fade would carry on with the new bodies.
    currentlyResurected = std::move(chosen);
    PlayState(kSummonState);
    DisappearBody();
    co_await Wait::Seconds(appearingTime);
    PlayState(kIdleState);
    // With a travelTime of 1 and frames of 0.25 s, MoveEnergy gets 0, 0.25, 0.5, 0.75 and 1. A
    // travelTime of 0 gives one step, straight to 1.
    for (float t = 0.0f; t <= travelTime; t += Time::deltaTime()) {
        MoveEnergy(travelTime > 0.0f ? std::clamp(t / travelTime, 0.0f, 1.0f) : 1.0f);
        co_await Wait::Frame();
    }
    AppearBody();
    // Follows the start of the fade-in without a wait, so the bodies go back to their starting
    // spots as they begin to appear, not after.
    Resurection();
    isRessurecting = false;
}

void EnemyNecroBehaviour::PlayState(const char* state) {
    vk::EnemyController* self = EnemyController.get();
    Animator* animator = self ? self->animator.get() : nullptr;
    // A figure whose animator lacks the state just keeps what it is playing.
    if (animator && animator->HasState(state)) animator->Play(state);
}

void EnemyNecroBehaviour::PlayOwnParticles() {
    if (ParticleSystem* p = RessurectParticles.get()) p->Play(true);
}

void EnemyNecroBehaviour::DisappearBody() {
    MaterializeBody(true);
}

void EnemyNecroBehaviour::AppearBody() {
    MaterializeBody(false);
}

void EnemyNecroBehaviour::Resurection() {
    for (auto& e : currentlyResurected)
        if (e) e->OnRessurected();
}

void EnemyNecroBehaviour::MaterializeBody(bool fadeOut) {
    MaterializationParticle();
    const float from = fadeOut ? 1.0f : 0.0f;
    const float to = fadeOut ? 0.0f : 1.0f;
    // The effects hang on the tween's start, so tombstones and energy change as the fade begins.
    // The last callback sets the exact end value.
    Tween::Value(&gameObject(), from, to, appearingTime)
        .SetEase(Ease::OutExpo)
        .OnStart([this, fadeOut] { fadeOut ? TombStoneAppear() : TombstoneDestroy(); })
        .OnUpdate([this](float v) { MaterializationTween(v); })
        .OnComplete([this, to] { MaterializationTween(to); });
}

// The casting glow, copied onto each body for the length of one fade.
void EnemyNecroBehaviour::MaterializationParticle() {
    GameObject* source = RessurectParticles ? &RessurectParticles->gameObject() : nullptr;
    if (!source) return;
    Runtime& rt = gameObject().runtime();
    for (auto& e : currentlyResurected) {
        if (!e) continue;
        if (GameObject* copy =
                Templates::Instantiate(source, e->transform().position(), 0.0f, &e->transform())) {
            if (auto* p = copy->GetComponent<ParticleSystem>()) p->Play(true);
            // The copy is a child of the body and would otherwise stay on it after the fade.
            rt.Destroy(copy, appearingTime);
        }
    }
}

void EnemyNecroBehaviour::MaterializationTween(float value) {
    for (auto& e : currentlyResurected)
        if (e) e->HideSpriteRenderers(value);
}

void EnemyNecroBehaviour::TombStoneAppear() {
    PlayOwnParticles();
    travelEffects_.clear();
    for (auto& e : currentlyResurected) {
        Ref<GameObject> effect;
        if (e) {
            if (auto* tomb = e->Tombstone ? e->Tombstone->GetComponent<NecroTombstoneBehaviour>() : nullptr)
                tomb->ActivateTombstone();
            if (GameObject* spawned = Templates::Instantiate(kTravelEffectTemplate, e->transform().position(),
                                                             0.0f, &e->transform()))
                effect = spawned->ref();
        }
        // An empty entry is added even for a lost body or a failed spawn, to keep the indexes in
        // step with currentlyResurected.
        travelEffects_.push_back(effect);
    }
}

void EnemyNecroBehaviour::TombstoneDestroy() {
    PlayOwnParticles();
    Runtime& rt = gameObject().runtime();
    for (auto& e : currentlyResurected)
        if (e && e->Tombstone)
            if (auto* tomb = e->Tombstone->GetComponent<NecroTombstoneBehaviour>())
                tomb->DeactivateTombstone();
    for (auto& effect : travelEffects_)
        if (GameObject* o = effect.get()) rt.Destroy(o);
    travelEffects_.clear();
}

void EnemyNecroBehaviour::MoveEnergy(float value) {
    for (size_t i = 0; i < currentlyResurected.size() && i < travelEffects_.size(); ++i) {
        vk::EnemyController* e = currentlyResurected[i].get();
        GameObject* effect = travelEffects_[i].get();
        if (!e || !effect) continue;
        const Vector2 from = e->transform().position();
        // A straight line from the body's present position to its starting spot: from (4, 0) to
        // (0, 2) at 0.25 gives (3, 0.5). The effect is a child of the body, so its world position
        // is set anew each frame.
        effect->transform().SetPosition(from + (e->startingPos - from) * value);
    }
}

}  // namespace vk
