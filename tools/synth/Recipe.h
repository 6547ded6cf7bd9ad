#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The parsed form of one recipe file. Times are seconds, frequencies hertz, gains linear.
namespace vk::synth {

inline constexpr double kSampleRate = 44100.0;

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { Lowpass, Highpass, Bandpass };
enum class SweepCurve { Exponential, Linear };

struct FilterSettings {
    FilterType type = FilterType::Lowpass;
    double cutoff = 1000.0;
    double cutoffEnd = 1000.0;  // equal to cutoff when the filter does not sweep
    double q = 0.707;
};

struct EnvelopeShape {
    double attack = 0.002;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.02;
    double curve = 1.0;  // exponent shaping decay and release; 1 is a straight line
};

struct EchoSettings {
    double time = 0.0;
    double feedback = 0.0;
    double mix = 0.0;
    bool enabled() const { return time > 0.0 && mix > 0.0; }
};

// One voice: an oscillator through drive, filters and an envelope.
struct LayerSettings {
    int line = 0;
    Wave wave = Wave::Sine;
    double duty = 0.5;
    std::optional<double> freq;  // start of the pitch sweep; music notes scale it
    double freqEnd = 0.0;        // equal to freq when the pitch does not sweep
    std::optional<double> sweepTime;
    SweepCurve sweepCurve = SweepCurve::Exponential;
    double vibratoRate = 0.0;
    double vibratoSemitones = 0.0;
    double fmRatio = 0.0;
    double fmIndex = 0.0;
    double fmIndexEnd = 0.0;
    int unison = 1;
    double unisonCents = 0.0;
    EnvelopeShape envelope;
    double gain = 1.0;
    double at = 0.0;
    std::optional<double> duration;  // gate length; effects only
    std::vector<FilterSettings> filters;
    double drive = 0.0;
    double tremoloRate = 0.0;
    double tremoloDepth = 0.0;
    int repeatCount = 1;
    double repeatInterval = 0.0;
    double repeatGain = 1.0;
    double repeatSemitones = 0.0;
    double transpose = 0.0;
    std::uint32_t seed = 1;
};

struct EffectRecipe {
    std::vector<LayerSettings> layers;
    EchoSettings echo;
    std::optional<double> length;
};

struct Instrument {
    std::string name;
    int line = 0;
    std::vector<LayerSettings> layers;
    double volume = 1.0;
    double pan = 0.0;
    EchoSettings echo;
};

// A note of a pattern; an absent pitch ("x") plays each layer at its own freq.
struct PatternNote {
    int step = 0;
    int lengthSteps = 1;
    std::vector<std::optional<double>> midiPitches;
    double velocity = 1.0;
};

struct Pattern {
    std::string name;
    int line = 0;
    std::size_t instrument = 0;
    int stepsPerBar = 16;
    int bars = 0;
    std::vector<PatternNote> notes;
};

struct Section {
    std::string name;
    int line = 0;
    std::vector<std::size_t> patterns;
    int bars = 0;
};

struct MusicRecipe {
    double tempo = 0.0;
    int beatsPerBar = 4;
    std::vector<Instrument> instruments;
    std::vector<Pattern> patterns;
    std::vector<Section> sections;
    std::vector<std::size_t> song;  // section indices in play order
};

struct MasterSettings {
    int channels = 1;
    double peakDb = -1.0;
    double fadeIn = 0.002;
    double fadeOut = 0.01;
    bool loop = false;
    double loopCrossfade = 0.0;
};

enum class RecipeKind { Effect, Music };

struct Recipe {
    RecipeKind kind = RecipeKind::Effect;
    MasterSettings master;
    EffectRecipe effect;
    MusicRecipe music;
};

}  // namespace vk::synth
