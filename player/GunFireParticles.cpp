/*
 * Plays each particle system in the list on a shot, called from code or as a scene method; empty
 * handles are skipped.
 */
#include "player/GunFireParticles.h"

#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/ParticleSystem.h"

namespace vk {

VK_REGISTER_COMPONENT(GunFireParticles);

void GunFireParticles::OnShoot() {
    for (auto& p : fireParticles)
        if (ParticleSystem* ps = p.get()) ps->Play();
}

void GunFireParticles::Reflect(Reflector& r) {
    r.Field("fireParticles", fireParticles);
    r.Method("OnShoot", [this] { OnShoot(); });
}

}  // namespace vk
