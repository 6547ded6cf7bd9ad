#include "synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace vk::synth {
namespace {

// pow is the slow part of a render; the common shapes skip it.
double shaped(double remaining, double curve) {
    if (curve == 1.0) return remaining;
    if (curve == 2.0) return remaining * remaining;
    return std::pow(remaining, curve);
}

}  // namespace

Envelope::Envelope(const EnvelopeShape& settings, double gateSeconds)
    : shape_(settings),
      // With no sustain the sound is a one-shot (drum, pluck): a short note must not cut its decay.
      gate_(settings.sustain > 0.0 ? std::max(0.0, gateSeconds)
                                   : std::max(gateSeconds, settings.attack + settings.decay)),
      levelAtGate_(heldLevel(gate_)) {}

double Envelope::heldLevel(double seconds) const {
    if (seconds < shape_.attack) return seconds / shape_.attack;
    const double intoDecay = seconds - shape_.attack;
    if (intoDecay < shape_.decay) {
        const double left = shaped(1.0 - intoDecay / shape_.decay, shape_.curve);
        return shape_.sustain + (1.0 - shape_.sustain) * left;
    }
    return shape_.sustain;
}

int Envelope::stageAt(double seconds) const {
    if (seconds < 0.0) return 0;
    if (seconds >= gate_) return seconds - gate_ < shape_.release ? 4 : 5;
    if (seconds < shape_.attack) return 1;
    return seconds < shape_.attack + shape_.decay ? 2 : 3;
}

double Envelope::levelAt(double seconds) const {
    if (seconds < 0.0) return 0.0;
    if (seconds < gate_) return heldLevel(seconds);
    const double intoRelease = seconds - gate_;
    if (intoRelease >= shape_.release) return 0.0;
    return levelAtGate_ * shaped(1.0 - intoRelease / shape_.release, shape_.curve);
}

}  // namespace vk::synth
