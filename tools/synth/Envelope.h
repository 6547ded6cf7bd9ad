#pragma once

#include "synth/Recipe.h"

namespace vk::synth {

// ADSR as a function of time since note start. The gate closes at gateSeconds; release
// starts from whatever level the envelope had reached then. A sustain of zero never closes
// the gate before the decay has finished.
class Envelope {
public:
    Envelope(const EnvelopeShape& settings, double gateSeconds);

    double levelAt(double seconds) const;
    // True when no stage boundary lies between the two times, so the level between them
    // can be interpolated.
    bool sameStage(double from, double to) const { return stageAt(from) == stageAt(to); }
    double totalSeconds() const { return gate_ + shape_.release; }

private:
    double heldLevel(double seconds) const;
    int stageAt(double seconds) const;

    EnvelopeShape shape_;
    double gate_;
    double levelAtGate_;
};

}  // namespace vk::synth
