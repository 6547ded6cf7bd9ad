#pragma once
// Where playback channels send their sound. A mixer is a tree of groups, each with a volume in
// decibels; a channel's level is scaled by its group and every group above it. Group volumes are
// reached from game code through exposed parameters: a new mixer exposes its master group's volume
// as "volume" (0 dB = unchanged, -80 dB = silent).
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vk {

// -80 dB and below (and NaN) are silence; above that, 10^(dB/20).
float DecibelsToGain(float decibels);

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : name_(std::move(name)), parent_(std::move(parent)) {}

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }

    float volumeDecibels = 0.0f;

    // Linear gain of this group and all groups above it.
    float EffectiveGain() const;

private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
};

class AudioMixer {
public:
    explicit AudioMixer(std::string name = "Mixer");

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }

    // A new group under parent (the master group when none is given).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                              std::shared_ptr<AudioMixerGroup> parent = nullptr);
    // First group of that name, or null.
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;

    // Makes a group's volume (dB) settable under a parameter name; replaces an earlier binding.
    void ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group);
    // False (and nothing changes) when no such parameter is exposed.
    bool SetFloat(const std::string& parameter, float decibels);
    bool GetFloat(const std::string& parameter, float& decibels) const;

private:
    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>> exposed_;
};

}  // namespace vk
