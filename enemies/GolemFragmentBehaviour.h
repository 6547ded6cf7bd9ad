#pragma once
// One rock of a golem: knocks against things with a rock sound once it has fallen apart.
#include "platform/core/Component.h"

namespace vk {

class GolemFragmentBehaviour : public Component {
    VK_COMPONENT(GolemFragmentBehaviour)
public:
    static constexpr const char* kSoundPrefix = "snd_rock_enemy_";
    float velocityTreshold = 2.0f;

    void OnCollisionEnter2D(const Collision2D& collision) override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
