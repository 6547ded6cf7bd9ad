/*
 * Fits a field's barrier and particles to a length and starts or stops the effects. UpdateVisible
 * applies a length outright, and UpdateSize does so if it differs from the remembered size.
 * SetSize adjusts the trail effect and leaves the barrier alone.
 */
#include "props/GravityFieldAnimation.h"

#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "props/PropSizing.h"

namespace vk {

VK_REGISTER_COMPONENT(GravityFieldAnimation);

void GravityFieldAnimation::Reflect(Reflector& r) {
    r.Field("size", size);
    r.Field("barierSpriteRenderer", barierSpriteRenderer);
    r.Field("energySlideParticle", energySlideParticle);
    r.Field("energyTrailParticle", energyTrailParticle);
}

void GravityFieldAnimation::UpdateVisible(float length) {
    PropSizing::SetHeight(barierSpriteRenderer.get(), length);
    // The slide particles live just long enough to run the field's length.
    if (ParticleSystem* slide = energySlideParticle.get()) {
        // A length of 3 at speed 2 takes 1.5 seconds, less the margin of 0.1, which gives 1.4. A
        // speed of zero or below gives 0 and avoids the division.
        const float speed = slide->startSpeed.y;
        const float lifetime = speed > 0.0f ? length / speed - kSlideLifetimeMargin : 0.0f;
        slide->startLifetime = {lifetime, lifetime};
    }
}

void GravityFieldAnimation::UpdateSize(float length) {
    if (length == size) return;
    size = length;
    UpdateVisible(length);
}

void GravityFieldAnimation::SetSize(float length) {
    ParticleSystem* trail = energyTrailParticle.get();
    if (!trail) return;
    // This also changes what UpdateSize compares against, so a following UpdateSize with the same
    // length would not touch the barrier.
    size = length;
    // A length of 3 gives a lifetime of 1.5.
    const float lifetime = length * kTrailLifetimePerUnit;
    trail->startLifetime = {lifetime, lifetime};
}

void GravityFieldAnimation::StartParticles() {
    if (ParticleSystem* p = energySlideParticle.get()) p->Play();
    if (ParticleSystem* p = energyTrailParticle.get()) p->Play();
}

void GravityFieldAnimation::StopParticles() {
    if (ParticleSystem* p = energySlideParticle.get()) p->Stop(true, true);
    if (ParticleSystem* p = energyTrailParticle.get()) p->Stop(true, true);
}

}  // namespace vk
