/*
 * Translates one voice line of a recipe into fields of a LayerSettings. applyLayerKey picks the
 * branch for the line's key, checks the argument count and reads the numbers within fixed limits,
 * while waveNamed and filterFrom look up the words. The count check has to come first, because the
 * code after it indexes the tokens directly.
 */
#include "synth/LayerKeys.h"

#include <map>

namespace vk::synth {
namespace {

// Limits the pitch of a layer as well as its filter cut-offs.
constexpr double kMaxHz = 20000.0;
// Shared ceiling for the time arguments: sweep, envelope stages, start, duration and repeat
// spacing.
constexpr double kMaxSeconds = 600.0;

// Reads tokens[1] unchecked, so the caller must have made sure there is an argument.
Wave waveNamed(const RecipeLine& line) {
    static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},
                                                       {"square", Wave::Square},
                                                       {"saw", Wave::Saw},
                                                       {"triangle", Wave::Triangle},
                                                       {"noise", Wave::Noise}};
    const auto found = kWaves.find(line.tokens[1]);
    if (found == kWaves.end())
        throw RecipeError(line.number,
                          "unknown wave '" + line.tokens[1] + "' (sine, square, saw, triangle, noise)");
    return found->second;
}

// Parses by position: type, start cut-off, then an end cut-off unless the next word is q. 'filter
// lowpass 8000 500 q 2' moves from 8000 to 500 Hz with a q of 2.
FilterSettings filterFrom(const RecipeLine& line) {
    expectArgs(line, 2, 5);
    static const std::map<std::string, FilterType> kTypes = {{"lowpass", FilterType::Lowpass},
                                                             {"highpass", FilterType::Highpass},
                                                             {"bandpass", FilterType::Bandpass}};
    const auto found = kTypes.find(line.tokens[1]);
    if (found == kTypes.end())
        throw RecipeError(line.number,
                          "unknown filter '" + line.tokens[1] + "' (lowpass, highpass, bandpass)");
    FilterSettings filter;
    filter.type = found->second;
    filter.cutoff = numberArg(line, 2, 10.0, kMaxHz);
    // Equal start and end mean a fixed cut-off, which the renderer then sets only once.
    filter.cutoffEnd = filter.cutoff;
    std::size_t next = 3;
    if (next < line.tokens.size() && line.tokens[next] != "q")
        filter.cutoffEnd = numberArg(line, next++, 10.0, kMaxHz);
    if (next < line.tokens.size()) {
        // Exactly one value must follow q and end the line. In 'filter lowpass 800 q 2' next is 3
        // and there are 5 tokens, so it passes; a lone q or an extra word fails.
        if (line.tokens[next] != "q" || next + 2 != line.tokens.size())
            throw RecipeError(line.number, "expected 'filter TYPE HZ [HZ_END] [q Q]'");
        filter.q = numberArg(line, next + 1, 0.1, 30.0);
    }
    return filter;
}

}  // namespace

// Fields are written as they are read, so a line that throws halfway can leave the layer partly
// changed. A repeated key overwrites the values it names, except filter, which appends.
bool applyLayerKey(LayerSettings& layer, const RecipeLine& line, bool allowDuration) {
    const std::string& key = line.key();
    if (key == "wave") {
        expectArgs(line, 1, 1);
        layer.wave = waveNamed(line);
    } else if (key == "duty") {
        expectArgs(line, 1, 1);
        layer.duty = numberArg(line, 1, 0.01, 0.99);
    } else if (key == "freq") {
        expectArgs(line, 1, 2);
        layer.freq = numberArg(line, 1, 1.0, kMaxHz);
        // An end equal to the start switches the pitch sweep off, so 'freq 300' also undoes an
        // earlier 'freq 200 800'.
        layer.freqEnd = line.argCount() == 2 ? numberArg(line, 2, 1.0, kMaxHz) : *layer.freq;
    } else if (key == "sweep") {
        expectArgs(line, 1, 2);
        // Once set, this replaces the gate length as the sweep span; 0 jumps straight to the end
        // values.
        layer.sweepTime = numberArg(line, 1, 0.0, kMaxSeconds);
        if (line.argCount() == 2) {
            if (line.tokens[2] == "lin")
                layer.sweepCurve = SweepCurve::Linear;
            else if (line.tokens[2] == "exp")
                layer.sweepCurve = SweepCurve::Exponential;
            else
                throw RecipeError(line.number,
                                  "sweep curve must be 'lin' or 'exp', got '" + line.tokens[2] + "'");
        }
    } else if (key == "vibrato") {
        expectArgs(line, 2, 2);
        layer.vibratoRate = numberArg(line, 1, 0.0, 100.0);
        layer.vibratoSemitones = numberArg(line, 2, 0.0, 12.0);
    } else if (key == "fm") {
        expectArgs(line, 2, 3);
        layer.fmRatio = numberArg(line, 1, 0.01, 32.0);
        layer.fmIndex = numberArg(line, 2, 0.0, 50.0);
        layer.fmIndexEnd = line.argCount() == 3 ? numberArg(line, 3, 0.0, 50.0) : layer.fmIndex;
    } else if (key == "unison") {
        expectArgs(line, 2, 2);
        layer.unison = integerArg(line, 1, 1, 16);
        // This is the full width between the outermost voices: 20 spreads them from -10 to +10
        // cents.
        layer.unisonCents = numberArg(line, 2, 0.0, 100.0);
    } else if (key == "env") {
        expectArgs(line, 4, 4);
        layer.envelope.attack = numberArg(line, 1, 0.0, kMaxSeconds);
        layer.envelope.decay = numberArg(line, 2, 0.0, kMaxSeconds);
        // A sustain of 0 makes the layer a one-shot whose decay finishes even under a shorter
        // gate.
        layer.envelope.sustain = numberArg(line, 3, 0.0, 1.0);
        layer.envelope.release = numberArg(line, 4, 0.0, kMaxSeconds);
    } else if (key == "curve") {
        expectArgs(line, 1, 1);
        layer.envelope.curve = numberArg(line, 1, 0.1, 10.0);
    } else if (key == "gain") {
        expectArgs(line, 1, 1);
        layer.gain = numberArg(line, 1, 0.0, 10.0);
    } else if (key == "at") {
        expectArgs(line, 1, 1);
        layer.at = numberArg(line, 1, 0.0, kMaxSeconds);
    } else if (key == "dur") {
        if (!allowDuration)
            throw RecipeError(line.number, "'dur' is not used in an instrument: the notes set the length");
        expectArgs(line, 1, 1);
        layer.duration = numberArg(line, 1, 0.0, kMaxSeconds);
    } else if (key == "filter") {
        // Line order matters, since the filters run in series.
        layer.filters.push_back(filterFrom(line));
    } else if (key == "drive") {
        expectArgs(line, 1, 1);
        layer.drive = numberArg(line, 1, 0.0, 50.0);
    } else if (key == "tremolo") {
        expectArgs(line, 2, 2);
        layer.tremoloRate = numberArg(line, 1, 0.0, 100.0);
        layer.tremoloDepth = numberArg(line, 2, 0.0, 1.0);
    } else if (key == "repeat") {
        expectArgs(line, 2, 4);
        layer.repeatCount = integerArg(line, 1, 1, 256);
        layer.repeatInterval = numberArg(line, 2, 0.0, kMaxSeconds);
        // Arguments left out keep the layer's present values, unlike the end values of freq and
        // fm.
        if (line.argCount() >= 3) layer.repeatGain = numberArg(line, 3, 0.0, 4.0);
        if (line.argCount() == 4) layer.repeatSemitones = numberArg(line, 4, -48.0, 48.0);
    } else if (key == "transpose") {
        expectArgs(line, 1, 1);
        layer.transpose = numberArg(line, 1, -48.0, 48.0);
    } else if (key == "seed") {
        expectArgs(line, 1, 1);
        // The lower limit of 0 keeps the cast to unsigned from wrapping.
        layer.seed = static_cast<std::uint32_t>(integerArg(line, 1, 0, 1000000));
    } else {
        return false;
    }
    return true;
}

}  // namespace vk::synth
