/*
 * Unrolls a song into a flat list of timed notes, walking sections, then patterns, then repeats.
 * Patterns of one section start together, so the list is not sorted by time. It expects a parsed
 * and checked recipe, with a tempo above zero and valid indices.
 */
#include "synth/Sequencer.h"

namespace vk::synth {

double barSeconds(const MusicRecipe& music) {
    // At tempo 120 with 4 beats this is 0.5 * 4 = 2 seconds.
    return 60.0 / music.tempo * music.beatsPerBar;
}

Schedule buildSchedule(const MusicRecipe& music) {
    Schedule schedule;
    const double bar = barSeconds(music);
    int sectionStartBar = 0;
    std::uint32_t serial = 0;
    for (const std::size_t sectionIndex : music.song) {
        const Section& section = music.sections[sectionIndex];
        for (const std::size_t patternIndex : section.patterns) {
            const Pattern& pattern = music.patterns[patternIndex];
            const double step = bar / pattern.stepsPerBar;
            const int sectionSteps = section.bars * pattern.stepsPerBar;
            // Each pattern must have at least one bar or this loop would not advance;
            // PatternSteps::finish() sees to that.
            for (int repeatBar = 0; repeatBar < section.bars; repeatBar += pattern.bars) {
                const int repeatStep = repeatBar * pattern.stepsPerBar;
                for (const PatternNote& note : pattern.notes) {
                    const int firstStep = repeatStep + note.step;
                    // A 3-bar pattern of 16 steps in a 4-bar section starts again at step 48 and
                    // stops at 64. Notes are sorted by step, so the rest would be late too.
                    if (firstStep >= sectionSteps) break;
                    for (const auto& midi : note.midiPitches) {
                        ScheduledNote scheduled;
                        scheduled.instrument = pattern.instrument;
                        // Worked out from whole bars and steps, so rounding does not add up over a
                        // long song.
                        scheduled.startSeconds = sectionStartBar * bar + firstStep * step;
                        scheduled.gateSeconds = note.lengthSteps * step;
                        scheduled.midi = midi;
                        scheduled.velocity = note.velocity;
                        scheduled.serial = ++serial;
                        schedule.notes.push_back(scheduled);
                    }
                }
            }
        }
        sectionStartBar += section.bars;
    }
    schedule.lengthSeconds = sectionStartBar * bar;
    return schedule;
}

}  // namespace vk::synth
