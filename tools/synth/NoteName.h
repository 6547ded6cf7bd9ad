#pragma once

#include <optional>
#include <string_view>

namespace vk::synth {

// "A4" -> 69, "C#3" -> 49, "Bb2" -> 46 (MIDI numbering, octave 4 holds middle C).
std::optional<int> parseNoteName(std::string_view name);

double midiToHz(double midi);

}  // namespace vk::synth
