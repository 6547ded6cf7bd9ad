/*
 * Bobs a coin's sprite and pays the coin's value into the counter when something enters its
 * trigger. Awake fills in references the level data left empty, Update offsets the sprite, and a
 * contact spawns particles before handing over to DestroyCoin. That method can also be called by
 * name through the reflector, so collected_ guards both routes.
 */
#include "props/CollectibleCoinBehaviour.h"

#include <cmath>

#include "hud/CoinsCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "props/PropEffects.h"

namespace vk {

VK_REGISTER_COMPONENT(CollectibleCoinBehaviour);

void CollectibleCoinBehaviour::Reflect(Reflector& r) {
    r.Field("explosionParticles", explosionParticles);
    r.Field("coinTrail", coinTrail);
    r.Field("animationAmplitude", animationAmplitude);
    r.Field("coinValue", coinValue);
    r.Field("coinsCounter", coinsCounter);
    r.Field("coinSR", coinSR);
    r.Method("DestroyCoin", [this] { DestroyCoin(); });
}

// Returns null if there is no counter. CoinTrail and CoinsContainer use this lookup too, so any of
// them may be the one that reveals it.
CoinsCounter* CollectibleCoinBehaviour::SceneCounter() {
    CoinsCounter* counter = Runtime::Current().FindObjectOfType<CoinsCounter>(true);
    if (counter && !counter->gameObject().activeSelf()) counter->gameObject().SetActive(true);
    return counter;
}

void CollectibleCoinBehaviour::Awake() {
    // The direct children are tried in order and the first one with a sprite wins.
    if (!coinSR)
        for (Transform* child : transform().children())
            if (auto* sprite = child->gameObject().GetComponent<SpriteRenderer>()) {
                coinSR = Ref<SpriteRenderer>::From(sprite);
                break;
            }
    if (!coinsCounter) coinsCounter = Ref<CoinsCounter>::From(SceneCounter());
}

void CollectibleCoinBehaviour::Update() {
    // Neighbouring coins bob out of step.
    const float phase = static_cast<float>(Time::time()) + transform().position().x;
    // This replaces the sprite's whole local position, so an offset given to it in the level is
    // lost. An amplitude of 0.1 swings it between -0.1 and 0.1.
    if (SpriteRenderer* sprite = coinSR.get())
        sprite->transform().SetLocalPosition({0.0f, std::sin(phase) * animationAmplitude});
}

void CollectibleCoinBehaviour::OnTriggerEnter2D(Collider2D&) {
    // Checked here as well as in DestroyCoin, because the particles are spawned before that call
    // and a second body would spawn them again.
    if (collected_) return;
    PropEffects::Spawn(explosionParticles, transform().position(), 2.0f, transform().parent());
    DestroyCoin();
}

void CollectibleCoinBehaviour::DestroyCoin() {
    // Two bodies can enter the coin in one step; it pays once.
    if (collected_) return;
    collected_ = true;
    PropEffects::Play("snd_coin");
    if (CoinsCounter* counter = coinsCounter.get()) counter->IncrementCounter(coinValue);
    PropEffects::Spawn(coinTrail, transform().position(), 0.0f);
    Runtime::Current().Destroy(&gameObject());
}

}  // namespace vk
