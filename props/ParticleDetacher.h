#pragma once
// On an effect that must outlive the object carrying it (a trail, a burst): Detach leaves it in the
// scene on its own, to finish and go.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class ParticleSystem;

class ParticleDetacher : public Component {
    VK_COMPONENT(ParticleDetacher)
public:
    bool stopEmitting = false;
    bool destroyAfter = true;
    Ref<ParticleSystem> particles;

    void Detach();

    void Awake() override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
