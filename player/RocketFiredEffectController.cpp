/*
 * Plays the muzzle particle effect in answer to the player-shoot event: Start subscribes,
 * PlayMuzzleEffect runs at each shot whatever object it is handed, and OnDestroy unsubscribes.
 */
#include "player/RocketFiredEffectController.h"

#include "core/GameActions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/ParticleSystem.h"

namespace vk {

VK_REGISTER_COMPONENT(RocketFiredEffectController);

void RocketFiredEffectController::Reflect(Reflector& r) {
    r.Field("muzzleEffect", muzzleEffect);
}

void RocketFiredEffectController::Start() {
    GameActions::OnPlayerShoot.Register(this, &RocketFiredEffectController::PlayMuzzleEffect);
    registered_ = true;
}

void RocketFiredEffectController::OnDestroy() {
    // An object destroyed before its Start never subscribed, so there is nothing to take back.
    if (registered_)
        GameActions::OnPlayerShoot.Unregister(this, &RocketFiredEffectController::PlayMuzzleEffect);
}

void RocketFiredEffectController::PlayMuzzleEffect(GameObject*) {
    if (ParticleSystem* effect = muzzleEffect.get()) effect->Play(true);
}

}  // namespace vk
