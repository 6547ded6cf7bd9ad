#pragma once
// Effect tester for designers: each press of the A key drops the effect at the origin.
#include <string>

#include "platform/core/Component.h"

namespace vk {

class ParticleTriger : public Component {
    VK_COMPONENT(ParticleTriger)
public:
    std::string explosionTemplate;

    void Update() override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
