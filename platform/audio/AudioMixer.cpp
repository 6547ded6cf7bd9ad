/*
 * Turns a tree of decibel volumes into linear gains and lets game code set those volumes by
 * parameter name. The group list and the parameter map share the same group objects, so a SetFloat
 * shows in the next EffectiveGain. Groups point only at their parents, so a gain is found by
 * walking upwards.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

namespace vk {

float DecibelsToGain(float decibels) {
    // Written as a negation so that NaN, which fails the comparison, also ends as silence.
    if (!(decibels > -80.0f)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixerGroup::EffectiveGain() const {
    float gain = DecibelsToGain(volumeDecibels);
    // Gains multiply where decibels add: -20 dB under a master at -20 dB gives 0.1 × 0.1 = 0.01.
    for (const AudioMixerGroup* g = parent_.get(); g && gain > 0.0f; g = g->parent_.get())
        gain *= DecibelsToGain(g->volumeDecibels);
    return gain;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    // The master has to be the first group, because master() returns groups_.front().
    groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
    exposed_["volume"] = groups_.front();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), parent ? std::move(parent) : master());
    groups_.push_back(group);
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& g : groups_)
        if (g->name() == name) return g;
    return nullptr;
}

void AudioMixer::ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group) {
    // A null group leaves an earlier binding in place, so SetFloat and GetFloat can dereference
    // whatever they find.
    if (group) exposed_[std::move(parameter)] = std::move(group);
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    it->second->volumeDecibels = decibels;
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    decibels = it->second->volumeDecibels;
    return true;
}

}  // namespace vk
