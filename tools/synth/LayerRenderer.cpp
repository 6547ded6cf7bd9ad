/*
 * Turns one trigger of a layer into mono samples. renderLayer works out start, pitch, gain and
 * seed for each repeat, lets renderOnce synthesise it and adds the result to one growing buffer.
 * renderOnce moves through the sound in short blocks, where oscillators, drive, filters and
 * finally envelope with tremolo work in place on the same samples. The modulator phase and the
 * filter states carry over, so blocks have to run in order.
 */
#include "synth/LayerRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/AudioBuffer.h"
#include "synth/Envelope.h"
#include "synth/Filter.h"
#include "synth/NoteName.h"
#include "synth/Oscillator.h"

namespace vk::synth {
namespace {

// Rises from 0 to 1 over the sweep time, or over the gate when none is set, and then stays at 1. A
// span of 0 counts as finished, which avoids dividing by it.
double sweepProgress(const LayerSettings& layer, double seconds, double gateSeconds) {
    const double span = layer.sweepTime.value_or(gateSeconds);
    if (span <= 0.0) return 1.0;
    return std::min(seconds / span, 1.0);
}

double interpolate(double from, double to, double progress, SweepCurve curve) {
    // The exponential curve moves in equal ratios: halfway from 200 to 800 Hz it gives 400, where
    // the linear one gives 500. A ratio needs two positive ends, so other values go linear.
    if (curve == SweepCurve::Linear || from <= 0.0 || to <= 0.0) return from + (to - from) * progress;
    return from * std::pow(to / from, progress);
}

// One trigger without repeats: pitchRatio and gain carry a repeat's transposition and level.
std::vector<float> renderOnce(const LayerSettings& layer, const NoteContext& note, double pitchRatio,
                              double gain, std::uint32_t seed) {
    // The envelope can hold its gate open longer than the note does, so the buffer length comes
    // from it and not from gateSeconds.
    const Envelope envelope(layer.envelope, note.gateSeconds);
    const auto frames = static_cast<std::size_t>(std::ceil(envelope.totalSeconds() * kSampleRate));
    std::vector<float> out(frames, 0.0f);

    const double ownHz = layer.freq.value_or(440.0);
    const double transposeRatio = std::pow(2.0, layer.transpose / 12.0);
    // A note's pitch replaces the layer's own; both are then transposed by ratio, 12 semitones
    // doubling the frequency.
    const double baseHz = (note.midi ? midiToHz(*note.midi) : ownHz) * transposeRatio * pitchRatio;

    Random phases(seed ^ 0x5bd1e995u);
    std::vector<Oscillator> voices;
    std::vector<double> detune;
    for (int v = 0; v < layer.unison; ++v) {
        // Places the voices evenly around the centre: 3 voices with 20 cents sit at -10, 0 and
        // +10. The test for a single voice avoids a division by zero.
        const double spread = layer.unison > 1 ? (static_cast<double>(v) / (layer.unison - 1) - 0.5) : 0.0;
        detune.push_back(std::pow(2.0, spread * layer.unisonCents / 1200.0));
        // Random start phases keep unison voices from starting in step, which would give a peak at
        // the onset.
        const double startPhase =
            layer.unison > 1 ? phases.nextUnit() : (layer.wave == Wave::Saw ? 0.5 : 0.0);
        voices.emplace_back(layer.wave, layer.duty, seed + static_cast<std::uint32_t>(v) * 7919u, startPhase);
    }
    // Voices out of step add up in power rather than amplitude, so 4 of them are scaled by 0.5.
    const double unisonScale = 1.0 / std::sqrt(static_cast<double>(layer.unison));

    std::vector<StateVariableFilter> filters;
    for (const FilterSettings& settings : layer.filters) {
        filters.emplace_back(settings.type);
        filters.back().setCutoff(settings.cutoff, settings.q);
    }

    // Sweeps, vibrato, tremolo and filter cut-offs change slowly: they are updated once per
    // block of kBlock frames and each stage then runs over the whole block, which keeps a full
    // song render fast.
    constexpr std::size_t kBlock = 16;
    double modulatorPhase = 0.0;
    // Makes up for the level tanh takes away: an input of 1 leaves the drive stage as 1 again.
    const double driveNorm = layer.drive > 0.0 ? 1.0 / std::tanh(layer.drive) : 1.0;
    double phaseOffsets[kBlock];
    for (std::size_t first = 0; first < frames; first += kBlock) {
        const std::size_t count = std::min(kBlock, frames - first);
        float* block = out.data() + first;
        const double t = static_cast<double>(first) / kSampleRate;
        const double progress = sweepProgress(layer, t, note.gateSeconds);

        double hz = baseHz;
        // Applied as a ratio to the start frequency, so a played note sweeps by the same interval:
        // 200 to 100 lowers any note by an octave.
        if (layer.freq && layer.freqEnd != *layer.freq)
            hz *= interpolate(*layer.freq, layer.freqEnd, progress, layer.sweepCurve) / *layer.freq;
        if (layer.vibratoRate > 0.0)
            hz *= std::pow(2.0, layer.vibratoSemitones *
                                    std::sin(2.0 * std::numbers::pi * layer.vibratoRate * t) / 12.0);

        const double* offsets = nullptr;
        if (layer.fmRatio > 0.0) {
            const double index = layer.fmIndex + (layer.fmIndexEnd - layer.fmIndex) * progress;
            // Uses the pitch after sweep and vibrato, so the modulator keeps its ratio to the
            // carrier.
            const double modulatorStep = hz * layer.fmRatio / kSampleRate;
            for (std::size_t i = 0; i < count; ++i) {
                phaseOffsets[i] =
                    index * std::sin(2.0 * std::numbers::pi * modulatorPhase) / (2.0 * std::numbers::pi);
                modulatorPhase += modulatorStep;
                // Wrapping to [0, 1) keeps the phase precise in long sounds.
                modulatorPhase -= std::floor(modulatorPhase);
            }
            offsets = phaseOffsets;
        }

        for (std::size_t v = 0; v < voices.size(); ++v)
            voices[v].addBlock(block, count, hz * detune[v], offsets, static_cast<float>(unisonScale));

        if (layer.drive > 0.0)
            for (std::size_t i = 0; i < count; ++i)
                block[i] = static_cast<float>(std::tanh(block[i] * layer.drive) * driveNorm);

        for (std::size_t f = 0; f < filters.size(); ++f) {
            // A fixed cut-off keeps the coefficients set before the loop. Moving ones follow the
            // exponential curve whatever the layer's sweepCurve says.
            const FilterSettings& settings = layer.filters[f];
            if (settings.cutoffEnd != settings.cutoff)
                filters[f].setCutoff(
                    interpolate(settings.cutoff, settings.cutoffEnd, progress, SweepCurve::Exponential),
                    settings.q);
            filters[f].processBlock(block, count);
        }

        const auto tremoloAt = [&layer](double seconds) {
            if (layer.tremoloRate <= 0.0) return 1.0;
            return 1.0 - layer.tremoloDepth *
                             (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * layer.tremoloRate * seconds));
        };
        // Envelope and tremolo are exact at block edges and straight in between (16 frames,
        // 0.36 ms); a block holding an envelope corner is computed sample by sample.
        const double tEnd = static_cast<double>(first + count) / kSampleRate;
        if (envelope.sameStage(t, tEnd)) {
            const double startLevel = envelope.levelAt(t) * tremoloAt(t) * gain;
            const double endLevel = envelope.levelAt(tEnd) * tremoloAt(tEnd) * gain;
            // endLevel belongs to the first frame of the next block, so dividing by count lets
            // neighbouring ramps meet without a step.
            const double slope = (endLevel - startLevel) / static_cast<double>(count);
            for (std::size_t i = 0; i < count; ++i)
                block[i] = static_cast<float>(block[i] * (startLevel + slope * static_cast<double>(i)));
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                const double at = static_cast<double>(first + i) / kSampleRate;
                block[i] = static_cast<float>(block[i] * envelope.levelAt(at) * tremoloAt(at) * gain);
            }
        }
    }
    return out;
}

}  // namespace

std::vector<float> renderLayer(const LayerSettings& layer, const NoteContext& note) {
    std::vector<float> out;
    for (int k = 0; k < layer.repeatCount; ++k) {
        const double start = layer.at + layer.repeatInterval * k;
        const double pitchRatio = std::pow(2.0, layer.repeatSemitones * k / 12.0);
        // Repeat gain compounds: with a repeatGain of 0.5 the third trigger, k = 2, plays at a
        // quarter of the level.
        const double gain = layer.gain * note.velocity * std::pow(layer.repeatGain, k);
        // Unsigned arithmetic wraps by definition, so a large product is fine here and the result
        // stays repeatable.
        const std::uint32_t seed = note.seed * 2654435761u + layer.seed + static_cast<std::uint32_t>(k) * 97u;
        const auto offset = static_cast<std::size_t>(std::lround(start * kSampleRate));
        mixInto(out, renderOnce(layer, note, pitchRatio, gain, seed), offset);
    }
    return out;
}

}  // namespace vk::synth
