/*
 * Checks a synthesizer that turns recipe text into sound, stage by stage: parsing, placing notes
 * in time, shaping and rendering them, mastering the mix and encoding it as WAV. Most signal tests
 * render a small inline recipe in memory and measure the samples, with zero crossings for pitch
 * and peaks for level, instead of comparing them with stored audio. The envelope, the loop fold
 * and the encoder are also called directly with hand-made input, so their results can be worked
 * out exactly. The batch test runs the whole path on real files in a temporary folder.
 */
#include "synth/Synth.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "synth/Envelope.h"
#include "synth/Mastering.h"
#include "synth/NoteName.h"
#include "synth/RecipeParser.h"
#include "synth/Sequencer.h"
#include "synth/WavWriter.h"

namespace vk::synth {
namespace {

// A recipe that fails is reported with its error and gives a mono buffer without frames. EXPECT is
// used because ASSERT cannot stand in a function that returns a value.
AudioBuffer render(const std::string& text) {
    RenderOutcome outcome = renderRecipeText(text, "test.txt");
    EXPECT_TRUE(outcome.audio.has_value()) << outcome.error;
    return outcome.audio.value_or(AudioBuffer(1, 0));
}

// Counts sign changes between neighbours in [first, last). Zero counts as positive, so a wave that
// lands on zero while crossing is counted once, not twice. A plain tone crosses twice a cycle, so
// its pitch is crossings / 2 / seconds.
int zeroCrossings(const std::vector<float>& samples, std::size_t first, std::size_t last) {
    int crossings = 0;
    for (std::size_t i = first + 1; i < last; ++i)
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++crossings;
    return crossings;
}

// Takes a linear amplitude where 1.0 is full scale: 1.0 gives 0 dB and 0.5 about -6 dB. Silence
// gives minus infinity.
double dbfs(double level) {
    return 20.0 * std::log10(level);
}

// ---- parsing -------------------------------------------------------------------------------

struct BadRecipe {
    const char* what;
    const char* text;
    // Counted from 1, with blank and comment lines included.
    int line;
    // A part of the message is enough, so the rest of its wording may change.
    const char* message;
};

TEST(SynthRecipeParser, ReportsTheLineAtFault) {
    // The line expected is the one to mend, not the one where the parser noticed. An unclosed
    // layer is reported where it opens, a missing 'freq' at its 'layer', a missing 'length' at
    // 'loop', and an 'x' on a pitchless instrument at the pattern, though more lines follow. The
    // part bar has 3 + 1 + 1 = 5 steps over three rows and is reported at the last of them.
    const BadRecipe cases[] = {
        {"missing header", "layer\nend\n", 1, "first line must be 'effect' or 'music'"},
        {"empty file", "# only a comment\n", 1, "empty recipe"},
        {"unknown top key", "effect\n\nvolume 3\n", 3, "unknown key 'volume'"},
        {"unknown layer key", "effect\nlayer\n  freq 440\n  colour red\nend\n", 4, "unknown key 'colour'"},
        {"bad number", "effect\nlayer\n  freq 4x0\nend\n", 3, "'4x0' is not a number"},
        {"out of range", "effect\nlayer\n  freq 440\n  env 0 0.1 1.5 0\nend\n", 4, "must be from 0 to 1"},
        {"argument count", "effect\nlayer\n  freq 440 220 110\nend\n", 3,
         "'freq' takes 1 to 2 arguments, got 3"},
        {"unknown wave", "effect\nlayer\n  wave organ\nend\n", 3, "unknown wave 'organ'"},
        {"unclosed layer", "effect\nlength 1\nlayer\n  freq 440\n", 3, "'layer' is never closed"},
        {"tone without pitch", "effect\nlayer\n  wave saw\nend\n", 2, "needs 'freq'"},
        {"loop without length", "effect\nloop\nlayer\n  freq 440\nend\n", 2, "needs 'length'"},
        {"dur in an instrument", "music\ntempo 120\ninstrument a\n  dur 1\nend\n", 4, "'dur' is not used"},
        {"bad note", "music\ntempo 120\ninstrument a\n  wave sine\nend\npattern p a 4\n  C4 . H4 .\nend\n", 7,
         "'H4' in 'H4' is not a note"},
        {"short bar", "music\ntempo 120\ninstrument a\n  wave sine\nend\npattern p a 4\n  C4 . |\nend\n", 7,
         "bar has 2 steps, expected 4"},
        {"part bar",
         "music\ntempo 120\ninstrument a\n  wave sine\nend\npattern p a 4\n  C4 . .\n  E4\n  G4\nend\n", 9,
         "not a whole number of 4-step bars"},
        {"hold after rest", "music\ntempo 120\ninstrument a\n  wave sine\nend\npattern p a 2\n  . -\nend\n",
         7, "'-' has no note to hold"},
        {"unknown instrument", "music\ntempo 120\npattern p drums 4\n  . . . .\nend\n", 3,
         "unknown instrument 'drums'"},
        {"unknown pattern", "music\ntempo 120\ninstrument a\n  wave sine\nend\nsection s nope\n", 6,
         "unknown pattern 'nope'"},
        {"hit on pitchless layer",
         "music\ntempo 120\ninstrument a\n  wave sine\nend\npattern p a 2\n  x .\nend\nsection s p\nsong s\n",
         6, "plays 'x'"},
        {"no song", "music\ntempo 120\n", 1, "needs a 'song'"},
    };
    for (const BadRecipe& bad : cases) {
        SCOPED_TRACE(bad.what);
        const ParseResult result = parseRecipe(bad.text);
        EXPECT_FALSE(result.recipe.has_value());
        EXPECT_EQ(result.errorLine, bad.line);
        EXPECT_NE(result.errorMessage.find(bad.message), std::string::npos) << result.errorMessage;
    }
}

TEST(SynthRecipeParser, ErrorNamesFileAndLine) {
    const RenderOutcome outcome = renderRecipeText("effect\nlayer\n  freq nine\nend\n", "snd_x.txt");
    EXPECT_FALSE(outcome.audio.has_value());
    // rfind with position 0 can match only at the very start, so this checks that the error begins
    // with the file name and line.
    EXPECT_EQ(outcome.error.rfind("snd_x.txt:3: ", 0), 0u) << outcome.error;
}

TEST(SynthRecipeParser, SharpIsANoteInsideAWordAndACommentAtItsStart) {
    const ParseResult result = parseRecipe(
        "music  # header\n"
        "tempo 60\n"
        "instrument a\n"
        "  wave sine\n"
        "end\n"
        "pattern p a 2\n"
        "  C#4+F4@0.5 -  # a held chord\n"
        "end\n"
        "section s p\n"
        "song s s\n");
    ASSERT_TRUE(result.recipe.has_value()) << result.errorLine << ": " << result.errorMessage;
    const Pattern& pattern = result.recipe->music.patterns.at(0);
    // The chord is one note with two pitches: '-' lengthens both to two steps and '@0.5' sets one
    // velocity for both.
    ASSERT_EQ(pattern.notes.size(), 1u);
    EXPECT_EQ(pattern.notes[0].lengthSteps, 2);
    EXPECT_DOUBLE_EQ(pattern.notes[0].velocity, 0.5);
    ASSERT_EQ(pattern.notes[0].midiPitches.size(), 2u);
    EXPECT_EQ(pattern.notes[0].midiPitches[0], std::optional<double>(61.0));
    EXPECT_EQ(pattern.notes[0].midiPitches[1], std::optional<double>(65.0));
}

// Accidentals may cross the octave: B#3 is 59 + 1 = 60, the same key as C4, and Cb4 is 60 - 1 =
// 59. The letter must be a capital, the octave is required, and a negative octave or trailing text
// gives no note.
TEST(SynthNoteName, ParsesScientificPitchNames) {
    const struct {
        const char* name;
        std::optional<int> midi;
    } cases[] = {{"A4", 69},
                 {"C4", 60},
                 {"C#4", 61},
                 {"Db4", 61},
                 {"Bb3", 58},
                 {"B#3", 60},
                 {"Cb4", 59},
                 {"C0", 12},
                 {"G9", 127},
                 {"A", std::nullopt},
                 {"a4", std::nullopt},
                 {"C#", std::nullopt},
                 {"C4x", std::nullopt},
                 {"C-1", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(parseNoteName(c.name), c.midi) << c.name;
    EXPECT_NEAR(midiToHz(69), 440.0, 1e-9);
    // Nine semitones below A4: 440 * 2^(-9/12) = 261.6256.
    EXPECT_NEAR(midiToHz(60), 261.6256, 1e-3);
}

// ---- signal --------------------------------------------------------------------------------

TEST(SynthRender, ToneHasTheRequestedLengthAndPitch) {
    for (const char* wave : {"sine", "square", "saw", "triangle"}) {
        SCOPED_TRACE(wave);
        // The four numbers of 'env' are attack, decay, sustain and release. A full sustain with 10
        // ms fades keeps the tone steady for nearly the whole second.
        const AudioBuffer audio = render(std::string("effect\nlength 1\nlayer\n  wave ") + wave +
                                         "\n  freq 330\n  env 0.01 0 1 0.01\nend\n");
        ASSERT_EQ(audio.channelCount(), 1);
        ASSERT_EQ(audio.frames(), 44100u);
        // Two crossings per cycle; the fades at the edges may cost one.
        EXPECT_NEAR(zeroCrossings(audio.channels[0], 0, audio.frames()), 660, 3);
    }
}

TEST(SynthRender, PitchSweepMovesFromStartToEndFrequency) {
    const AudioBuffer audio = render("effect\nlength 1\nlayer\n  freq 200 800\n  env 0.01 0 1 0.01\nend\n");
    const std::vector<float>& s = audio.channels[0];
    const std::size_t tenth = 4410;
    // An exponential sweep spends the first tenth near 200-230 Hz and the last near 700-800 Hz.
    const double startHz = zeroCrossings(s, 0, tenth) / 2.0 / 0.1;
    const double endHz = zeroCrossings(s, s.size() - tenth, s.size()) / 2.0 / 0.1;
    // The sweep is 200 * 4^t, which averages about 214.5 Hz over the first tenth and 747 Hz over
    // the last. In a window of 0.1 s one crossing is worth 5 Hz, so the tolerance here is three
    // crossings.
    EXPECT_NEAR(startHz, 215.0, 15.0);
    EXPECT_NEAR(endHz, 750.0, 40.0);
}

TEST(SynthEnvelope, FollowsTheStagesAndEndsSilent) {
    EnvelopeShape settings;
    settings.attack = 0.1;
    settings.decay = 0.2;
    settings.sustain = 0.5;
    settings.release = 0.4;
    // The gate is open for 1 s: up to the peak at 0.1, down to 0.5 at 0.3, held until 1.0, then
    // released by 1.4. The checks at 0.05, 0.2 and 1.2 are the midpoints of the three slopes.
    const Envelope envelope(settings, 1.0);
    EXPECT_DOUBLE_EQ(envelope.levelAt(0.0), 0.0);
    EXPECT_NEAR(envelope.levelAt(0.05), 0.5, 1e-9);
    EXPECT_NEAR(envelope.levelAt(0.1), 1.0, 1e-9);
    EXPECT_NEAR(envelope.levelAt(0.2), 0.75, 1e-9);
    EXPECT_NEAR(envelope.levelAt(0.9), 0.5, 1e-9);
    EXPECT_NEAR(envelope.levelAt(1.2), 0.25, 1e-9);
    EXPECT_NEAR(envelope.levelAt(1.4), 0.0, 1e-9);
    // Past the end the level must be exactly zero, not merely small.
    EXPECT_EQ(envelope.levelAt(1.41), 0.0);
    EXPECT_DOUBLE_EQ(envelope.totalSeconds(), 1.4);

    // A gate closing during the attack releases from the level reached, not from the peak.
    const Envelope early(settings, 0.05);
    // The gate closes halfway up the attack, at level 0.5. The release then runs from 0.05 to
    // 0.45, so at 0.25 half of that level is left.
    EXPECT_NEAR(early.levelAt(0.25), 0.25, 1e-9);
    EXPECT_EQ(early.levelAt(0.46), 0.0);

    // No sustain: a one-shot that plays its decay out however short the gate.
    settings.sustain = 0.0;
    // The release waits for attack and decay to finish at 0.3 although the gate closes at 0.01, so
    // the total is 0.3 + 0.4 = 0.7. At 0.2 the decay from 1 to 0 is half done.
    const Envelope oneShot(settings, 0.01);
    EXPECT_NEAR(oneShot.levelAt(0.2), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(oneShot.totalSeconds(), 0.7);
}

TEST(SynthRender, EffectIsNormalisedAndStartsAndEndsOnSilence) {
    // The envelope has no fades and the gain is far too high on purpose: the -1 dB peak and the
    // silent first and last samples must come from mastering, not from the recipe.
    const AudioBuffer audio = render(
        "effect\n"
        "layer\n  wave square\n  duty 0.2\n  freq 300\n  dur 0.4\n  env 0 0 1 0\n  gain 3\nend\n");
    const std::vector<float>& s = audio.channels[0];
    EXPECT_NEAR(dbfs(peakLevel(audio)), -1.0, 0.01);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    // A narrow pulse is mostly negative; the offset must not survive.
    double sum = 0.0;
    // A pulse that is high for a fifth of its cycle averages 0.2 - 0.8 = -0.6 of its level if
    // nothing removes the offset. Only the second half is summed, so the start of the sound does
    // not weigh in.
    for (std::size_t i = s.size() / 2; i < s.size(); ++i) sum += s[i];
    EXPECT_LT(std::fabs(sum / static_cast<double>(s.size() / 2)), 0.005);

    // The 'peak' key replaces the -1 dB that applies without it.
    const AudioBuffer quieter = render("effect\npeak -6\nlayer\n  freq 300\nend\n");
    EXPECT_NEAR(dbfs(peakLevel(quieter)), -6.0, 0.01);
}

TEST(SynthRender, TrailingSilenceOfAnEffectIsTrimmed) {
    // The echo tail is computed down to -60 dB; a 0.1 s tone must not come out seconds long.
    const AudioBuffer audio =
        render("effect\necho 0.1 0.2 0.5\nlayer\n  freq 440\n  dur 0.1\n  env 0 0 1 0.01\nend\n");
    // The dry tone is over after 0.1 + 0.01 s, so a length above 0.3 s shows that the echoes were
    // kept, and the next limit that the silence after them was cut.
    EXPECT_GT(audio.frames(), static_cast<std::size_t>(0.3 * kSampleRate));
    EXPECT_LT(audio.frames(), static_cast<std::size_t>(0.6 * kSampleRate));
}

TEST(SynthRender, LoopFoldsTheTailOntoTheStart) {
    // Starts late and rings past the end: with the fold, its tail is heard at the start.
    const AudioBuffer audio =
        render("effect\nlength 0.5\nloop\nlayer\n  freq 400\n  at 0.45\n  dur 0.05\n  env 0 0 1 0.1\nend\n");
    ASSERT_EQ(audio.frames(), 22050u);
    // The gate closes at 0.45 + 0.05 = 0.5 s, just where the loop ends, so the whole 0.1 s release
    // (4410 frames) wraps to the start. The first window lies inside that tail and the second,
    // from frame 8000, well after it.
    const std::vector<float>& s = audio.channels[0];
    float startPeak = 0.0f;
    for (std::size_t i = 0; i < 2000; ++i) startPeak = std::max(startPeak, std::fabs(s[i]));
    EXPECT_GT(startPeak, 0.3f);
    float middlePeak = 0.0f;
    for (std::size_t i = 8000; i < 16000; ++i) middlePeak = std::max(middlePeak, std::fabs(s[i]));
    EXPECT_LT(middlePeak, 0.01f);  // only the loop's offset correction
}

TEST(SynthRender, PeriodicLoopJoinsWithoutASeam) {
    // 100 Hz fits 50 cycles in 0.5 s, and the linear attack and folded release sum to one:
    // the loop must be a plain sine, including across the seam.
    const AudioBuffer audio =
        render("effect\nlength 0.5\nloop\nlayer\n  freq 100\n  env 0.02 0 1 0.02\nend\n");
    ASSERT_EQ(audio.frames(), 22050u);
    // The default peak of -1 dB as a linear level, about 0.891.
    const double amplitude = std::pow(10.0, -1.0 / 20.0);
    double worst = 0.0;
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        const double expected =
            amplitude * std::sin(2.0 * std::numbers::pi * 100.0 * static_cast<double>(i) / kSampleRate);
        worst = std::max(worst, std::fabs(audio.channels[0][i] - expected));
    }
    EXPECT_LT(worst, 2e-3);
}

TEST(SynthMastering, FoldLoopAddsOrBlendsWhatRunsPastTheEnd) {
    // Plain fold: a tail longer than the loop wraps round more than once.
    AudioBuffer folded(1, 10);
    folded.channels[0] = {1, 0, 0, 0, 2, 3, 0, 0, 4, 0};
    // The last argument is the crossfade in seconds; zero adds the wrapped frames at full level.
    // With a loop of 4, frames 0, 4 and 8 all land on frame 0. The buffer is cut to the loop's
    // length.
    foldLoop(folded, 4, 0.0);
    EXPECT_EQ(folded.channels[0], (std::vector<float>{1 + 2 + 4, 3, 0, 0}));

    // Crossfade: the overlap after the end fades out over the start while the start fades in.
    const std::size_t loop = 1000, overlap = 441;  // 10 ms
    AudioBuffer blended(1, loop + overlap);
    // Opposite constants make the fade readable from the result: -1 is all overlap, 0 an even mix
    // and 1 all loop. Frame 441 is the first one past the fade and must be untouched.
    for (std::size_t i = 0; i < loop + overlap; ++i) blended.channels[0][i] = i < loop ? 1.0f : -1.0f;
    foldLoop(blended, loop, 0.01);
    ASSERT_EQ(blended.frames(), loop);
    EXPECT_FLOAT_EQ(blended.channels[0][0], -1.0f);
    EXPECT_NEAR(blended.channels[0][overlap / 2], 0.0f, 0.01f);
    EXPECT_NEAR(blended.channels[0][overlap - 1], 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(blended.channels[0][overlap], 1.0f);
}

TEST(SynthRender, NoiseIsTheSameOnEveryRender) {
    const std::string recipe =
        "effect\nlayer\n  wave noise\n  filter bandpass 2000 q 2\n  env 0 0.2 0 0\nend\n";
    // The encoded bytes are compared, so the noise must be exactly repeatable. A generator that
    // carried its state over from the first render, or was seeded from the clock, would fail.
    EXPECT_EQ(encodeWav(render(recipe)), encodeWav(render(recipe)));
}

// ---- music ---------------------------------------------------------------------------------

const char* const kTwoSectionSong =
    "music\n"
    "tempo 60\n"  // one beat a second, four-second bars
    "beats 4\n"
    "loop\n"
    "instrument lead\n"
    "  pan -1\n"
    "  env 0.01 0 1 0.01\n"
    "end\n"
    "pattern melody lead 4\n"
    "  C4 - - . | E4@0.5 . G4 - |\n"
    "end\n"
    "pattern short lead 1\n"
    "  A4 |\n"
    "end\n"
    "section s1 melody\n"
    "section s2 melody short\n"
    "song s1 s2\n";

TEST(SynthSequencer, PlacesNotesOnTheBeatGrid) {
    const ParseResult parsed = parseRecipe(kTwoSectionSong);
    ASSERT_TRUE(parsed.recipe.has_value()) << parsed.errorLine << ": " << parsed.errorMessage;
    // Each melody bar has four steps in four seconds, so a step is one second: 'C4 - -' sounds for
    // 3 s. In s2 the one-bar pattern has a single four-second step and repeats until the longer
    // melody ends.
    const Schedule schedule = buildSchedule(parsed.recipe->music);
    EXPECT_DOUBLE_EQ(schedule.lengthSeconds, 16.0);  // two sections of two bars

    const struct {
        double start;
        double gate;
        double midi;
        double velocity;
    } expected[] = {{0, 3, 60, 1}, {4, 1, 64, 0.5},  {6, 2, 67, 1},   // s1
                    {8, 3, 60, 1}, {12, 1, 64, 0.5}, {14, 2, 67, 1},  // s2: the melody again...
                    {8, 4, 69, 1}, {12, 4, 69, 1}};                   // ...and the one-bar pattern twice
    // The notes are compared in the order they are scheduled, section by section and pattern by
    // pattern within it. They are not sorted by time: the A4 at 8 s comes after the G4 at 14 s.
    ASSERT_EQ(schedule.notes.size(), std::size(expected));
    for (std::size_t i = 0; i < schedule.notes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(schedule.notes[i].startSeconds, expected[i].start);
        EXPECT_DOUBLE_EQ(schedule.notes[i].gateSeconds, expected[i].gate);
        EXPECT_EQ(schedule.notes[i].midi, std::optional<double>(expected[i].midi));
        EXPECT_DOUBLE_EQ(schedule.notes[i].velocity, expected[i].velocity);
    }
}

TEST(SynthRender, MusicLastsTheWholeSongAndPansToOneSide) {
    const AudioBuffer audio = render(kTwoSectionSong);
    ASSERT_EQ(audio.channelCount(), 2);
    // The last note's release runs 0.01 s past the end, but the song loops, so that tail must not
    // lengthen the file.
    EXPECT_EQ(audio.frames(), static_cast<std::size_t>(16 * kSampleRate));
    EXPECT_NEAR(dbfs(peakLevel(audio)), -1.0, 0.01);
    float right = 0.0f;
    for (const float s : audio.channels[1]) right = std::max(right, std::fabs(s));
    // Pan -1 puts the instrument wholly in channel 0, so channel 1 must stay practically silent.
    EXPECT_LT(right, 1e-4f);
    // C4 alone plays for the first three seconds.
    EXPECT_NEAR(zeroCrossings(audio.channels[0], 22050, 5 * 22050) / 2.0 / 2.0, 261.6, 1.0);
}

TEST(SynthRender, HitsPlayAtTheLayersOwnPitch) {
    const AudioBuffer audio = render(
        "music\ntempo 60\nchannels 1\n"
        "instrument tone\n  freq 300\n  env 0.01 0 1 0.01\nend\n"
        "pattern p tone 1\n  x\nend\nsection s p\nsong s\n");
    ASSERT_EQ(audio.channelCount(), 1);
    // An 'x' names no pitch, so the layer's 'freq' must be heard. The window from 0.5 s to 3 s
    // keeps clear of the attack: crossings / 2 per cycle / 2.5 s gives Hz.
    EXPECT_NEAR(zeroCrossings(audio.channels[0], 22050, 3 * 44100) / 2.0 / 2.5, 300.0, 1.0);
}

// ---- output --------------------------------------------------------------------------------

std::uint32_t read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::int16_t read16(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The bytes are joined as an int and then narrowed, so the top bit becomes the sign: 01 80
    // gives 0x8001, which is -32767.
    return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

TEST(SynthWav, HeaderDescribes16BitPcm) {
    AudioBuffer buffer(2, 3);
    // 1.5 here and -2.0 in the other channel lie beyond full scale, to show that they are clamped
    // and do not wrap round.
    buffer.channels[0] = {0.0f, 1.5f, -1.0f};
    buffer.channels[1] = {0.5f, -2.0f, 0.25f};
    const std::vector<std::uint8_t> bytes = encodeWav(buffer);
    // A 44-byte header, then 3 frames of 2 channels with 2 bytes each: 56 in all.
    ASSERT_EQ(bytes.size(), 44u + 3 * 2 * 2);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is 56 - 8 = 48.
    EXPECT_EQ(read32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(read32(bytes, 16), 16u);
    EXPECT_EQ(read16(bytes, 20), 1);           // PCM
    EXPECT_EQ(read16(bytes, 22), 2);           // channels
    EXPECT_EQ(read32(bytes, 24), 44100u);      // sample rate
    EXPECT_EQ(read32(bytes, 28), 44100u * 4);  // byte rate
    EXPECT_EQ(read16(bytes, 32), 4);           // block align
    EXPECT_EQ(read16(bytes, 34), 16);          // bits per sample
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(read32(bytes, 40), 12u);
    // Interleaved, clamped to full scale.
    const std::int16_t samples[] = {0, 16384, 32767, -32767, -32767, 8192};
    // Samples go frame by frame, channel 0 first. Full scale is 32767 both ways, so -1.0 gives
    // -32767 and not -32768; 0.5 gives 16383.5, which rounds to 16384.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(read16(bytes, 44 + 2 * i), samples[i]) << i;
}

TEST(SynthBatch, RendersGoodRecipesAndReportsBadOnes) {
    // The clock's tick count in the name keeps runs from sharing a folder.
    const auto root =
        std::filesystem::temp_directory_path() /
        ("vk_synth_batch_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "in");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // batch reads it.
    std::ofstream(root / "in" / "good.txt") << "effect\nlayer\n  freq 440\nend\n";
    std::ofstream(root / "in" / "bad.txt") << "effect\nlayer\n  wave kazoo\nend\n";
    std::ofstream(root / "in" / "notes.md") << "not a recipe";

    // The output folder is not made here, so the batch has to create it.
    const BatchOutcome outcome = renderDirectory(root / "in", root / "out");
    // A bad recipe must not stop the good one, and the .md file must be passed over without
    // counting as an error.
    EXPECT_EQ(outcome.rendered, 1);
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_NE(outcome.errors[0].find("bad.txt:3: unknown wave 'kazoo'"), std::string::npos)
        << outcome.errors[0];
    EXPECT_TRUE(std::filesystem::exists(root / "out" / "good.wav"));
    EXPECT_FALSE(std::filesystem::exists(root / "out" / "bad.wav"));
    EXPECT_FALSE(std::filesystem::exists(root / "out" / "notes.wav"));
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace vk::synth
