#pragma once
// Muffles the AudioSource on the same object: a two-pole low-pass at cutoffFrequency. Switched
// on and off through the component's enabled flag.
#include "platform/core/Component.h"

namespace vk {

class AudioLowPassFilter : public Component {
    VK_COMPONENT(AudioLowPassFilter)
public:
    float cutoffFrequency = 5000.0f;  // Hz
    float lowpassResonanceQ = 1.0f;

    void Reflect(Reflector& r) override;
};

}  // namespace vk
