/*
 * Raises and sinks the stone with a single value, 0 for hidden and 1 for raised, that sets both
 * its height and its opacity. Awake works out the two end positions and hides the stone;
 * activating or deactivating it then starts a tween between them and switches the particles.
 */
#include "enemies/NecroTombstoneBehaviour.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"

namespace vk {

VK_REGISTER_COMPONENT(NecroTombstoneBehaviour);

void NecroTombstoneBehaviour::Reflect(Reflector& r) {
    r.Field("TombParticles", TombParticles);
    r.Field("TombTransform", TombTransform);
    r.Method("ActivateTombstone", [this] { ActivateTombstone(); });
    r.Method("DeactivateTombstone", [this] { DeactivateTombstone(); });
}

void NecroTombstoneBehaviour::Awake() {
    SwitchEmmission(false);
    GameObject* stone = TombTransform.get();
    if (!stone) return;
    // The position the stone was placed at is the raised one, so it must be read before
    // PoppingTween moves the stone. Placed at y = 1, it hides at 1 - 4 = -3.
    finishingPos = stone->transform().localPosition();
    startingPos = finishingPos - Vector2{0.0f, kHiddenDepth};
    PoppingTween(0.0f);
}

void NecroTombstoneBehaviour::ActivateTombstone() {
    PoppingTombstone(1.0f, 0.0f, true);
    SwitchEmmission(true);
}

void NecroTombstoneBehaviour::DeactivateTombstone() {
    PoppingTombstone(1.3f, 0.0f, false);
    SwitchEmmission(false);
}

void NecroTombstoneBehaviour::SwitchEmmission(bool isON) {
    ParticleSystem* particles = TombParticles.get();
    if (!particles) return;
    if (isON)
        particles->Play(true);
    else
        particles->Stop(true);
}

void NecroTombstoneBehaviour::PoppingTombstone(float time, float delay, bool popsIn) {
    GameObject* stone = TombTransform.get();
    if (!stone) return;
    // A tween still running from the opposite call would go on writing the same position and
    // opacity, so it is cancelled first.
    Tween::Cancel(stone);
    // The tween starts from the fixed end value, not from where the stone is at that moment.
    Tween::Value(stone, popsIn ? 0.0f : 1.0f, popsIn ? 1.0f : 0.0f, time)
        .SetDelay(delay)
        .SetEase(Ease::OutBounce)
        .OnUpdate([this](float v) { PoppingTween(v); });
}

void NecroTombstoneBehaviour::PoppingTween(float value) {
    GameObject* stone = TombTransform.get();
    if (!stone) return;
    // With a value of 0.25 the stone has risen 1 of its 4 units and is a quarter opaque.
    stone->transform().SetLocalPosition(startingPos + (finishingPos - startingPos) * value);
    // Figures also stand on thin ledges, with no ground to hide the stone: it fades as it sinks.
    for (SpriteRenderer* s : stone->GetComponentsInChildren<SpriteRenderer>(true))
        s->color.a = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace vk
