/*
 * Detaches the trail object from its parent in Awake, then copies the origin's position and
 * rotation to it each LateUpdate. Once the origin is gone, emission stops and a routine destroys
 * the trail object after the fade.
 */
#include "player/RocketTrailFollower.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/ParticleSystem.h"

namespace vk {

VK_REGISTER_COMPONENT(RocketTrailFollower);

void RocketTrailFollower::Reflect(Reflector& r) {
    r.Field("trailOrigin", trailOrigin);
}

void RocketTrailFollower::Awake() {
    Transform* parent = transform().parent();
    // The parent has to be read before SetParent(nullptr) below clears it.
    if (!trailOrigin && parent) trailOrigin = parent->gameObject().ref();
    const Vector2 scale = transform().localScale();
    transform().SetParent(nullptr, true);
    transform().SetLocalScale(scale);
}

void RocketTrailFollower::LateUpdate() {
    GameObject* origin = trailOrigin.get();
    if (origin && !origin->isDestroyed()) {
        transform().SetPositionAndRotation(origin->transform().position(), origin->transform().rotation());
        return;
    }
    // Without the flag, every frame of the fade would start another FadeOut.
    if (!shuttingOffTrail) ShutOffEmission();
}

void RocketTrailFollower::ShutOffEmission() {
    shuttingOffTrail = true;
    if (auto* effect = gameObject().GetComponent<ParticleSystem>()) effect->emissionEnabled = false;
    StartRoutine(FadeOut());
}

Routine RocketTrailFollower::FadeOut() {
    co_await Wait::Seconds(FADE_TIME);
    gameObject().runtime().Destroy(&gameObject());
}

}  // namespace vk
