/*
 * Registers the filter component and reflects its two settings, which AudioSystem::VoiceFor copies
 * into a channel's voice.
 */
#include "platform/audio/AudioLowPassFilter.h"

#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(AudioLowPassFilter);

void AudioLowPassFilter::Reflect(Reflector& r) {
    r.Field("cutoffFrequency", cutoffFrequency);
    r.Field("lowpassResonanceQ", lowpassResonanceQ);
}

}  // namespace vk
