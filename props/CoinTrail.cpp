/*
 * Flies an object in a straight line to one world point, then stops its particles and schedules
 * its removal. Awake picks the point from the counter's rectangle on screen, Update closes the
 * distance step by step, and DestroyTrail ends the flight. Setting stopMovment there keeps later
 * updates from moving the object or scheduling its removal again.
 */
#include "props/CoinTrail.h"

#include <algorithm>

#include "hud/CoinsCounter.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "props/CollectibleCoinBehaviour.h"

namespace vk {

VK_REGISTER_COMPONENT(CoinTrail);

void CoinTrail::Reflect(Reflector& r) {
    r.Field("TrailParticles", TrailParticles);
    r.Field("maxDistanceDelta", maxDistanceDelta);
}

void CoinTrail::Awake() {
    if (!TrailParticles)
        TrailParticles = Ref<ParticleSystem>::From(gameObject().GetComponentInChildren<ParticleSystem>());
    // This fallback stays in force when the counter's rectangle or the main camera is missing; the
    // trail then finds itself already at its target and fades on its first update.
    destination = transform().position();
    if (CoinsCounter* counter = CollectibleCoinBehaviour::SceneCounter())
        CounterTransform = Ref<RectTransform>::From(counter->gameObject().GetComponent<RectTransform>());
    RectTransform* target = CounterTransform.get();
    Camera* camera = Camera::main();
    if (target && camera) destination = camera->ScreenToWorldPoint(target->ScreenRect().center());
    SetRandomValues();
}

// With the default of 0.4, the step ends up between 0.2 and 0.6 world units per update.
void CoinTrail::SetRandomValues() {
    Random& random = Runtime::Current().random();
    // A trail that could not move would never arrive and never go.
    maxDistanceDelta =
        std::max(kMinDistanceDelta, maxDistanceDelta + random.Range(-kSpeedJitter, kSpeedJitter));
    transform().SetRotation(transform().rotation() + random.Range(-kTurnJitter, kTurnJitter));
}

void CoinTrail::Update() {
    if (stopMovment) return;
    const Vector2 at = transform().position();
    const Vector2 to = destination - at;
    const float distance = to.Magnitude();
    // Testing before the division below also rules out dividing by zero. With a step of 0.4 and
    // 1.0 to go, two updates leave 0.2, and the third snaps to the target instead of overshooting.
    if (distance <= maxDistanceDelta) {
        transform().SetPosition(destination);
        DestroyTrail();
        return;
    }
    transform().SetPosition(at + to * (maxDistanceDelta / distance));
}

void CoinTrail::DestroyTrail() {
    stopMovment = true;
    if (ParticleSystem* trail = TrailParticles.get()) trail->Stop(true, false);
    Runtime::Current().Destroy(&gameObject(), kFadeSeconds);
}

}  // namespace vk
