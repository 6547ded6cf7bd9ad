#pragma once
// The character's grace period: after a counted hit, further hits within SAFE_TIME cost nothing.
#include "platform/core/Component.h"

namespace vk {

class CharacterLifes : public Component {
    VK_COMPONENT(CharacterLifes)
public:
    static constexpr float SAFE_TIME = 1.0f;
    float lastLifeLostTime = 0.0f;

    // True when this hit counts (and OnPlayerLostLife was raised).
    bool OnLifeLost();
};

}  // namespace vk
