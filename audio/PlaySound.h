#pragma once
// Plays one named sound when a scene event calls Play (button presses and the like).
#include <string>

#include "platform/core/Component.h"

namespace vk {

class PlaySound : public Component {
    VK_COMPONENT(PlaySound)
public:
    std::string clip;

    void Play();

    void Reflect(Reflector& r) override;
};

}  // namespace vk
