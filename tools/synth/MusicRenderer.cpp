/*
 * Renders a song from its schedule. Each note plays the layers of its instrument into that
 * instrument's track, the tracks get their echo, and volume and pan then place them in the master.
 * Echo must wait until the notes are in and must precede the sizing of the master, because it
 * lengthens the tracks.
 */
#include "synth/MusicRenderer.h"

#include <cmath>
#include <numbers>

#include "synth/Echo.h"
#include "synth/LayerRenderer.h"
#include "synth/Sequencer.h"

namespace vk::synth {

AudioBuffer renderMusic(const Recipe& recipe) {
    const MusicRecipe& music = recipe.music;
    const Schedule schedule = buildSchedule(music);

    std::vector<std::vector<float>> tracks(music.instruments.size());
    for (const ScheduledNote& scheduled : schedule.notes) {
        const Instrument& instrument = music.instruments[scheduled.instrument];
        NoteContext note;
        note.midi = scheduled.midi;
        note.gateSeconds = scheduled.gateSeconds;
        note.velocity = scheduled.velocity;
        note.seed = scheduled.serial;
        const auto offset = static_cast<std::size_t>(std::lround(scheduled.startSeconds * kSampleRate));
        for (const LayerSettings& layer : instrument.layers)
            mixInto(tracks[scheduled.instrument], renderLayer(layer, note), offset);
    }

    const auto songFrames = static_cast<std::size_t>(std::lround(schedule.lengthSeconds * kSampleRate));
    // Starts at the song length, so a silent ending is kept.
    std::size_t frames = songFrames;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        applyEcho(tracks[i], music.instruments[i].echo);
        frames = std::max(frames, tracks[i].size());
    }

    AudioBuffer master(recipe.master.channels, frames);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const Instrument& instrument = music.instruments[i];
        // Constant-power pan: the centre is 3 dB down on each side.
        const double angle = (instrument.pan + 1.0) * std::numbers::pi / 4.0;
        // Pan -1 gives angle 0 and sound on the left only; pan 0 gives 45 degrees and about 0.707
        // on both sides.
        const float left = static_cast<float>(instrument.volume * std::cos(angle));
        const float right = static_cast<float>(instrument.volume * std::sin(angle));
        if (master.channelCount() == 1) {
            // Mono ignores pan and skips the 3 dB centre drop.
            mixInto(master.channels[0], tracks[i], 0, static_cast<float>(instrument.volume));
        } else {
            mixInto(master.channels[0], tracks[i], 0, left);
            mixInto(master.channels[1], tracks[i], 0, right);
        }
    }
    return master;
}

}  // namespace vk::synth
