/*
 * Converts note names to MIDI numbers and MIDI numbers to hertz.
 */
#include "synth/NoteName.h"

#include <charconv>
#include <cmath>

namespace vk::synth {

std::optional<int> parseNoteName(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    // Semitones above C for A..G.
    constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kLetterSemitone[letter - 'A'];
    std::size_t pos = 1;
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        --semitone;
        ++pos;
    }
    int octave = 0;
    const char* first = name.data() + pos;
    const char* last = name.data() + name.size();
    // from_chars would accept a minus sign, so this check is what rejects 'C-1'.
    if (first == last || *first < '0' || *first > '9') return std::nullopt;
    const auto [end, error] = std::from_chars(first, last, octave);
    if (error != std::errc() || end != last || octave > 9) return std::nullopt;
    // C#3 is 12 * 4 + 1 = 49. An accidental may cross the octave: Cb4 gives 59.
    return 12 * (octave + 1) + semitone;
}

// Fractions are allowed and fall between semitones.
double midiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

}  // namespace vk::synth
