/*
 * Turns pattern tokens into notes placed on a step grid. add() takes the tokens in reading order,
 * since a hold or a bar line depends on what came before, and finish() is called after the last
 * one. Notes are appended as the step count grows, so they stay sorted by step, which
 * buildSchedule() relies on.
 */
#include "synth/PatternSteps.h"

#include "synth/NoteName.h"
#include "synth/RecipeLines.h"

namespace vk::synth {

PatternNote PatternSteps::parseNote(const std::string& token, int line) const {
    PatternNote note;
    note.step = steps_;
    std::string pitches = token;
    if (const std::size_t at = token.find('@'); at != std::string::npos) {
        pitches = token.substr(0, at);
        note.velocity = parseNumber(token.substr(at + 1), line, "velocity of '" + token + "'");
        if (note.velocity < 0.0 || note.velocity > 2.0)
            throw RecipeError(line, "velocity of '" + token + "' must be from 0 to 2");
    }
    std::size_t start = 0;
    // The <= allows a last pass with an empty name, so the missing note in "C4+" is examined
    // instead of dropped.
    while (start <= pitches.size()) {
        std::size_t plus = pitches.find('+', start);
        if (plus == std::string::npos) plus = pitches.size();
        const std::string name = pitches.substr(start, plus - start);
        if (name == "x") {
            note.midiPitches.emplace_back(std::nullopt);
        } else if (const auto midi = parseNoteName(name)) {
            note.midiPitches.emplace_back(static_cast<double>(*midi));
        } else {
            throw RecipeError(
                line, "'" + name + "' in '" + token + "' is not a note (C4, F#3, Bb5, x) nor '-', '.', '|'");
        }
        start = plus + 1;
    }
    return note;
}

void PatternSteps::add(const std::string& token, int line) {
    if (token == "|") {
        // Counts from the previous bar line, so a leading or doubled '|' sees 0 steps and is
        // rejected.
        const int barSteps = steps_ - stepsAtLastBarLine_;
        if (barSteps != stepsPerBar_)
            throw RecipeError(line, "bar has " + std::to_string(barSteps) + " steps, expected " +
                                        std::to_string(stepsPerBar_));
        stepsAtLastBarLine_ = steps_;
        return;
    }
    if (token == "-") {
        // holding_ is true only once a note exists, so back() is valid. Bar lines leave it alone,
        // letting a note ring across them: "C4 - | -" lasts 3 steps.
        if (!holding_) throw RecipeError(line, "'-' has no note to hold");
        ++notes_.back().lengthSteps;
    } else if (token == ".") {
        holding_ = false;
    } else {
        notes_.push_back(parseNote(token, line));
        holding_ = true;
    }
    ++steps_;
}

int PatternSteps::finish(int line) const {
    if (steps_ == 0) throw RecipeError(line, "pattern has no steps");
    // Bar lines are optional, so the total is checked here as well: 32 steps of 16 make 2 bars, 40
    // are refused.
    if (steps_ % stepsPerBar_ != 0)
        throw RecipeError(line, "pattern has " + std::to_string(steps_) + " steps, not a whole number of " +
                                    std::to_string(stepsPerBar_) + "-step bars");
    return steps_ / stepsPerBar_;
}

}  // namespace vk::synth
