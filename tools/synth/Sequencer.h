#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "synth/Recipe.h"

namespace vk::synth {

struct ScheduledNote {
    std::size_t instrument = 0;
    double startSeconds = 0.0;
    double gateSeconds = 0.0;
    std::optional<double> midi;
    double velocity = 1.0;
    std::uint32_t serial = 0;  // running count, seeds the noise of each hit differently
};

struct Schedule {
    std::vector<ScheduledNote> notes;
    double lengthSeconds = 0.0;
};

double barSeconds(const MusicRecipe& music);

// Lays the song's sections end to end; shorter patterns repeat to fill their section.
Schedule buildSchedule(const MusicRecipe& music);

}  // namespace vk::synth
