#pragma once
// The muzzle flash: every effect in the list plays on a shot.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class ParticleSystem;

class GunFireParticles : public Component {
    VK_COMPONENT(GunFireParticles)
public:
    std::vector<Ref<ParticleSystem>> fireParticles;

    void OnShoot();
    void Reflect(Reflector& r) override;
};

}  // namespace vk
