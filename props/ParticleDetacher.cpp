/*
 * Frees an effect from its parent object and, as configured, schedules its removal and stops its
 * emission.
 */
#include "props/ParticleDetacher.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/ParticleSystem.h"

namespace vk {

VK_REGISTER_COMPONENT(ParticleDetacher);

void ParticleDetacher::Reflect(Reflector& r) {
    r.Field("stopEmitting", stopEmitting);
    r.Field("destroyAfter", destroyAfter);
    r.Field("particles", particles);
    r.Method("Detach", [this] { Detach(); });
}

void ParticleDetacher::Awake() {
    if (!particles) particles = Ref<ParticleSystem>::From(gameObject().GetComponent<ParticleSystem>());
}

void ParticleDetacher::Detach() {
    // The parent link is cut first, so the effect no longer hangs on the object that carried it.
    transform().SetParent(nullptr, true);
    ParticleSystem* effect = particles.get();
    // The delay is the effect's own duration, for example 1.5 for a 1.5 second burst, or 0 without
    // a particle system.
    if (destroyAfter) Runtime::Current().Destroy(&gameObject(), effect ? effect->duration : 0.0f);
    if (stopEmitting && effect) effect->Stop(false, false);
}

}  // namespace vk
