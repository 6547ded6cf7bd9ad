#pragma once

#include <string>
#include <vector>

#include "synth/Recipe.h"

namespace vk::synth {

// Reads the step tokens of a pattern body one by one:
//   C4  E4+G4  x     start a note, a chord, or a hit at the layers' own pitch ("@0.6" sets velocity)
//   -              hold the previous note one more step
//   .              rest
//   |              bar line; checked against the bar length
class PatternSteps {
public:
    explicit PatternSteps(int stepsPerBar) : stepsPerBar_(stepsPerBar) {}

    void add(const std::string& token, int line);
    // Checks that the steps fill whole bars; returns the number of bars.
    int finish(int line) const;

    const std::vector<PatternNote>& notes() const { return notes_; }

private:
    PatternNote parseNote(const std::string& token, int line) const;

    int stepsPerBar_;
    int steps_ = 0;
    int stepsAtLastBarLine_ = 0;
    bool holding_ = false;
    std::vector<PatternNote> notes_;
};

}  // namespace vk::synth
