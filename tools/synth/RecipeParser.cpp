/*
 * Builds a Recipe from text in one forward pass over the token lines, then checks what can be
 * judged only once everything is read. The first line picks effect or music, and that decides
 * which handler gets each later top-level line. Handlers that open a block read on to its 'end'
 * through the shared cursor next_, so control returns to the main loop just past the block. Names
 * become vector indices as they are read, so instruments come before patterns, patterns before
 * sections and sections before the song. The first error is thrown and ends the parse.
 */
#include "synth/RecipeParser.h"

#include <algorithm>
#include <vector>

#include "synth/LayerKeys.h"
#include "synth/PatternSteps.h"
#include "synth/RecipeLines.h"

namespace vk::synth {
namespace {

// Returns a position, not a pointer, because the vectors still grow while parsing and may move
// their elements. Items are only appended, so an index stays right.
template <typename Named>
std::size_t indexNamed(const std::vector<Named>& items, const std::string& name, const char* kind, int line) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return i;
    throw RecipeError(line, std::string("unknown ") + kind + " '" + name + "' (define it above)");
}

// Names must be unique because indexNamed() stops at the first match and would hide a second item.
template <typename Named>
void expectNewName(const std::vector<Named>& items, const std::string& name, const char* kind, int line) {
    for (const Named& item : items)
        if (item.name == name)
            throw RecipeError(line, std::string(kind) + " '" + name + "' is defined twice");
}

// Noise has no pitch, so it is the one wave that can do without 'freq'.
bool isTonal(const LayerSettings& layer) {
    return layer.wave != Wave::Noise;
}

// Meant for one parse() call per object, since recipe_ and the flags are not reset. lines_ must
// not change during the parse, as handlers hold references into it while next_ moves on.
class Parser {
public:
    explicit Parser(std::string_view text) : lines_(splitRecipeLines(text)) {}

    Recipe parse() {
        if (lines_.empty()) throw RecipeError(1, "empty recipe: the first line must be 'effect' or 'music'");
        const RecipeLine& header = lines_[0];
        if (header.tokens.size() != 1 || (header.key() != "effect" && header.key() != "music"))
            throw RecipeError(header.number, "the first line must be 'effect' or 'music'");
        recipe_.kind = header.key() == "effect" ? RecipeKind::Effect : RecipeKind::Music;
        // Set before the other lines are read, so that a 'channels' line can still override
        // stereo.
        if (recipe_.kind == RecipeKind::Music) recipe_.master.channels = 2;
        next_ = 1;
        while (next_ < lines_.size()) {
            // The cursor moves before the line is handled, so a block reader starts on the line
            // after its opening.
            const RecipeLine& line = lines_[next_++];
            // Tried first because these keys mean the same in both kinds. Lines inside a block do
            // not pass here, so 'peak' within a layer goes to the layer's keys.
            if (applyMasterKey(line)) continue;
            if (recipe_.kind == RecipeKind::Effect)
                effectLine(line);
            else
                musicLine(line);
        }
        // Run after the last line because top-level keys such as 'loop' and 'length' may come in
        // either order.
        if (recipe_.kind == RecipeKind::Effect)
            checkEffect(header.number);
        else
            checkMusic(header.number);
        // The default fades of 2 ms in and 10 ms out would leave a dip at the loop point. An
        // explicit 'fade' is kept, whether it stands before or after 'loop'.
        if (recipe_.master.loop && !fadeSet_) recipe_.master.fadeIn = recipe_.master.fadeOut = 0.0;
        return recipe_;
    }

private:
    // False means the key belongs to someone else; a known key with bad arguments throws instead.
    // When a key is repeated, its later values replace the earlier ones.
    bool applyMasterKey(const RecipeLine& line) {
        MasterSettings& master = recipe_.master;
        if (line.key() == "peak") {
            expectArgs(line, 1, 1);
            master.peakDb = numberArg(line, 1, -60.0, 0.0);
        } else if (line.key() == "fade") {
            expectArgs(line, 2, 2);
            master.fadeIn = numberArg(line, 1, 0.0, 10.0);
            master.fadeOut = numberArg(line, 2, 0.0, 10.0);
            fadeSet_ = true;
        } else if (line.key() == "loop") {
            expectArgs(line, 0, 2);
            master.loop = true;
            // Remembered so that checkEffect() can point at the 'loop' line after reading has
            // ended.
            loopLine_ = line.number;
            if (line.argCount() > 0) {
                // One argument passes expectArgs but is refused here, so "loop crossfade" without
                // its seconds is an error.
                if (line.tokens[1] != "crossfade" || line.argCount() != 2)
                    throw RecipeError(line.number, "expected 'loop' or 'loop crossfade SECONDS'");
                master.loopCrossfade = numberArg(line, 2, 0.0, 5.0);
            }
        } else {
            return false;
        }
        return true;
    }

    void effectLine(const RecipeLine& line) {
        if (line.key() == "length") {
            expectArgs(line, 1, 1);
            recipe_.effect.length = numberArg(line, 1, 0.001, 600.0);
        } else if (line.key() == "echo") {
            recipe_.effect.echo = echoFrom(line);
        } else if (line.key() == "layer") {
            expectArgs(line, 0, 0);
            LayerSettings layer = layerBlock(line, true);
            // Checked after the block closes, since 'wave' and 'freq' may come in either order
            // inside it.
            if (isTonal(layer) && !layer.freq)
                throw RecipeError(line.number, "layer needs 'freq' (only a noise layer can go without)");
            recipe_.effect.layers.push_back(layer);
        } else {
            throw RecipeError(line.number, "unknown key '" + line.key() +
                                               "' in an effect (length, peak, fade, loop, echo, layer)");
        }
    }

    void musicLine(const RecipeLine& line) {
        MusicRecipe& music = recipe_.music;
        if (line.key() == "tempo") {
            expectArgs(line, 1, 1);
            music.tempo = numberArg(line, 1, 20.0, 400.0);
        } else if (line.key() == "beats") {
            expectArgs(line, 1, 1);
            music.beatsPerBar = integerArg(line, 1, 1, 16);
        } else if (line.key() == "channels") {
            expectArgs(line, 1, 1);
            recipe_.master.channels = integerArg(line, 1, 1, 2);
        } else if (line.key() == "instrument") {
            expectArgs(line, 1, 1);
            // Checked before the block is read, so a duplicate is reported at its own opening
            // line, ahead of errors in its body.
            expectNewName(music.instruments, line.tokens[1], "instrument", line.number);
            music.instruments.push_back(instrumentBlock(line));
        } else if (line.key() == "pattern") {
            expectArgs(line, 3, 3);
            expectNewName(music.patterns, line.tokens[1], "pattern", line.number);
            music.patterns.push_back(patternBlock(line));
        } else if (line.key() == "section") {
            // The count includes the section's name, so a section holds 1 to 63 patterns.
            expectArgs(line, 2, 64);
            expectNewName(music.sections, line.tokens[1], "section", line.number);
            Section section{line.tokens[1], line.number, {}, 0};
            for (std::size_t i = 2; i < line.tokens.size(); ++i) {
                section.patterns.push_back(
                    indexNamed(music.patterns, line.tokens[i], "pattern", line.number));
                // A section lasts as long as its longest pattern: patterns of 1, 2 and 4 bars make
                // 4 bars, and buildSchedule() repeats the shorter ones.
                section.bars = std::max(section.bars, music.patterns[section.patterns.back()].bars);
            }
            music.sections.push_back(section);
        } else if (line.key() == "song") {
            // Sections may be named more than once, and a further 'song' line adds to the order
            // instead of replacing it.
            expectArgs(line, 1, 256);
            for (std::size_t i = 1; i < line.tokens.size(); ++i)
                music.song.push_back(indexNamed(music.sections, line.tokens[i], "section", line.number));
        } else {
            throw RecipeError(line.number, "unknown key '" + line.key() +
                                               "' in music (tempo, beats, channels, peak, fade, loop, "
                                               "instrument, pattern, section, song)");
        }
    }

    EchoSettings echoFrom(const RecipeLine& line) {
        expectArgs(line, 3, 3);
        EchoSettings echo;
        // The time cannot be 0 here, so after an 'echo' line enabled() depends on the mix alone.
        echo.time = numberArg(line, 1, 0.001, 5.0);
        echo.feedback = numberArg(line, 2, 0.0, 0.95);
        echo.mix = numberArg(line, 3, 0.0, 2.0);
        return echo;
    }

    // Reads lines up to the matching 'end'; the block's own keys go to handle.
    template <typename Handler>
    void block(const RecipeLine& opening, Handler&& handle) {
        // Blocks nest through next_: a layer inside an instrument consumes its own 'end', and the
        // outer loop goes on with the line after it.
        while (next_ < lines_.size()) {
            const RecipeLine& line = lines_[next_++];
            if (line.key() == "end") {
                expectArgs(line, 0, 0);
                return;
            }
            handle(line);
        }
        // Reported at the opening line, because the end of the text would not tell which block was
        // left open.
        throw RecipeError(opening.number, "'" + opening.key() + "' is never closed with 'end'");
    }

    LayerSettings layerBlock(const RecipeLine& opening, bool allowDuration) {
        LayerSettings layer;
        layer.line = opening.number;
        // The line number gives layers on different lines different seeds while the same text
        // keeps giving the same ones. Moving a layer to another line therefore changes its default
        // seed. It is set before the block is read, so it cannot overwrite what the layer's keys
        // put there.
        layer.seed = static_cast<std::uint32_t>(opening.number);
        block(opening, [&](const RecipeLine& line) {
            if (!applyLayerKey(layer, line, allowDuration))
                throw RecipeError(line.number, "unknown key '" + line.key() + "' in a layer");
        });
        return layer;
    }

    Instrument instrumentBlock(const RecipeLine& opening) {
        Instrument instrument;
        instrument.name = opening.tokens[1];
        instrument.line = opening.number;
        // True once loose voice keys have made the instrument's single layer. It tells that layer
        // from explicit 'layer' blocks, because the two styles must not mix in either order.
        bool implicitLayer = false;
        block(opening, [&](const RecipeLine& line) {
            if (line.key() == "volume") {
                expectArgs(line, 1, 1);
                instrument.volume = numberArg(line, 1, 0.0, 10.0);
            } else if (line.key() == "pan") {
                expectArgs(line, 1, 1);
                instrument.pan = numberArg(line, 1, -1.0, 1.0);
            } else if (line.key() == "echo") {
                instrument.echo = echoFrom(line);
            } else if (line.key() == "layer") {
                expectArgs(line, 0, 0);
                if (implicitLayer)
                    throw RecipeError(
                        line.number,
                        "voice keys above a 'layer' already made one; put them in a layer block");
                instrument.layers.push_back(layerBlock(line, false));
            } else {
                // Voice keys straight in the instrument make its single layer.
                if (!implicitLayer && !instrument.layers.empty())
                    throw RecipeError(line.number,
                                      "'" + line.key() + "' belongs inside a 'layer' block here");
                // Made on the first voice key and filled by later ones. back() stays this layer,
                // since a 'layer' block after it is refused above.
                if (!implicitLayer) {
                    instrument.layers.emplace_back();
                    instrument.layers.back().line = opening.number;
                    instrument.layers.back().seed = static_cast<std::uint32_t>(opening.number);
                    implicitLayer = true;
                }
                if (!applyLayerKey(instrument.layers.back(), line, false))
                    throw RecipeError(line.number, "unknown key '" + line.key() + "' in an instrument");
            }
        });
        // Volume, pan and echo alone make no layer, so an instrument with just those ends up here.
        if (instrument.layers.empty())
            throw RecipeError(opening.number, "instrument '" + instrument.name + "' has no sound");
        return instrument;
    }

    Pattern patternBlock(const RecipeLine& opening) {
        Pattern pattern;
        pattern.name = opening.tokens[1];
        pattern.line = opening.number;
        pattern.instrument =
            indexNamed(recipe_.music.instruments, opening.tokens[2], "instrument", opening.number);
        pattern.stepsPerBar = integerArg(opening, 3, 1, 64);
        PatternSteps steps(pattern.stepsPerBar);
        // Lets finish() blame the last line of steps when the bars do not add up, or the opening
        // line when the body is empty.
        int lastLine = opening.number;
        block(opening, [&](const RecipeLine& line) {
            // A step line has no key, so its first word is a step too. The same PatternSteps runs
            // across lines, so '-' at the start of a line can hold the note before it.
            for (const std::string& token : line.tokens) steps.add(token, line.number);
            lastLine = line.number;
        });
        pattern.bars = steps.finish(lastLine);
        pattern.notes = steps.notes();
        return pattern;
    }

    void checkEffect(int headerLine) {
        if (recipe_.effect.layers.empty()) throw RecipeError(headerLine, "effect has no layer");
        // Without a length the loop would have no defined end; music gets its length from the
        // song's bars instead.
        if (recipe_.master.loop && !recipe_.effect.length)
            throw RecipeError(loopLine_, "a looping effect needs 'length' (the loop length)");
    }

    void checkMusic(int headerLine) {
        const MusicRecipe& music = recipe_.music;
        // Zero is the default and the 'tempo' key accepts 20 and up, so this means the key was
        // left out. barSeconds() divides by it.
        if (music.tempo <= 0.0) throw RecipeError(headerLine, "music needs 'tempo'");
        if (music.song.empty()) throw RecipeError(headerLine, "music needs a 'song' line");
        // Covers patterns the song does not play as well. It waits until here because the rule
        // needs both the notes and the finished instrument.
        for (const Pattern& pattern : music.patterns) {
            const Instrument& instrument = music.instruments[pattern.instrument];
            const bool hasHits =
                std::any_of(pattern.notes.begin(), pattern.notes.end(), [](const PatternNote& note) {
                    // One 'x' is enough, even within a chord such as "C4+x".
                    return std::any_of(note.midiPitches.begin(), note.midiPitches.end(),
                                       [](const auto& midi) { return !midi.has_value(); });
                });
            // A tonal layer may lack 'freq' as long as its patterns name their notes; an 'x'
            // brings no pitch, so the layer must have its own.
            const bool pitchless =
                std::any_of(instrument.layers.begin(), instrument.layers.end(),
                            [](const LayerSettings& layer) { return isTonal(layer) && !layer.freq; });
            if (hasHits && pitchless)
                throw RecipeError(pattern.line, "pattern '" + pattern.name + "' plays 'x' but instrument '" +
                                                    instrument.name + "' has a layer without 'freq'");
        }
    }

    std::vector<RecipeLine> lines_;
    std::size_t next_ = 0;
    Recipe recipe_;
    bool fadeSet_ = false;
    int loopLine_ = 0;
};

}  // namespace

// A RecipeError becomes a result with no recipe, so a half-built one does not reach the caller.
// Other exceptions, such as running out of memory, pass through. On success errorLine stays 0.
ParseResult parseRecipe(std::string_view text) {
    ParseResult result;
    try {
        result.recipe = Parser(text).parse();
    } catch (const RecipeError& error) {
        result.errorLine = error.line();
        result.errorMessage = error.what();
    }
    return result;
}

}  // namespace vk::synth
