/*
 * Turns recipes into mastered audio in layers, each calling the one before: a parsed recipe
 * becomes a buffer, text is parsed and rendered, a recipe file becomes a WAV, and a folder is
 * worked through file by file. Failures the code detects travel upwards as message strings, so one
 * bad recipe becomes an entry in the batch's error list while the rest still render.
 */
#include "synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "synth/EffectRenderer.h"
#include "synth/Mastering.h"
#include "synth/MusicRenderer.h"
#include "synth/RecipeParser.h"
#include "synth/Sequencer.h"
#include "synth/WavWriter.h"

namespace vk::synth {
namespace {

// Quieter than this (relative to the peak) at the end of an effect counts as silence.
constexpr double kTrimFloorDb = -60.0;

// Rounds to the nearest frame, since truncation could drop one when the product lands just under a
// whole number; at 44100 Hz, 0.5 s gives 22050.
std::size_t secondsToFrames(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

}  // namespace

AudioBuffer renderRecipe(const Recipe& recipe) {
    AudioBuffer buffer;
    std::size_t lengthFrames = 0;
    if (recipe.kind == RecipeKind::Effect) {
        buffer = renderEffect(recipe);
        if (recipe.effect.length) {
            lengthFrames = secondsToFrames(*recipe.effect.length);
            // A one-shot effect is cut or zero-padded to its stated length here. A looping one
            // keeps all its rendered frames, and master() receives the wanted length separately.
            // With no stated length, lengthFrames stays 0.
            if (!recipe.master.loop)
                for (auto& samples : buffer.channels) samples.resize(lengthFrames, 0.0f);
        } else {
            trimTrailingSilence(buffer, kTrimFloorDb);
        }
    } else {
        buffer = renderMusic(recipe);
        lengthFrames = secondsToFrames(buildSchedule(recipe.music).lengthSeconds);
    }
    master(buffer, recipe.master, lengthFrames);
    return buffer;
}

RenderOutcome renderRecipeText(std::string_view text, const std::string& sourceName) {
    RenderOutcome outcome;
    ParseResult parsed = parseRecipe(text);
    if (!parsed.recipe) {
        outcome.error = sourceName + ":" + std::to_string(parsed.errorLine) + ": " + parsed.errorMessage;
        return outcome;
    }
    outcome.audio = renderRecipe(*parsed.recipe);
    // Dropping the empty buffer keeps the rule that audio is set only on success, so callers need
    // to test nothing else.
    if (outcome.audio->frames() == 0) {
        outcome.error = sourceName + ": renders to no sound at all";
        outcome.audio.reset();
    }
    return outcome;
}

std::string renderRecipeFile(const std::filesystem::path& recipe, const std::filesystem::path& wav) {
    std::ifstream file(recipe, std::ios::binary);
    if (!file) return recipe.string() + ": cannot open recipe";
    std::ostringstream text;
    text << file.rdbuf();
    RenderOutcome outcome = renderRecipeText(text.str(), recipe.string());
    if (!outcome.audio) return outcome.error;
    if (!writeWavFile(wav, *outcome.audio)) return wav.string() + ": cannot write";
    return {};
}

BatchOutcome renderDirectory(const std::filesystem::path& recipeDir, const std::filesystem::path& outDir) {
    BatchOutcome outcome;
    std::error_code error;
    std::vector<std::filesystem::path> recipes;
    for (const auto& entry : std::filesystem::directory_iterator(recipeDir, error))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") recipes.push_back(entry.path());
    if (error) {
        outcome.errors.push_back(recipeDir.string() + ": cannot read folder (" + error.message() + ")");
        return outcome;
    }
    // Directory iteration order is unspecified; sorting makes the render order and the error list
    // repeatable.
    std::sort(recipes.begin(), recipes.end());
    std::filesystem::create_directories(outDir, error);
    if (error) {
        outcome.errors.push_back(outDir.string() + ": cannot create folder (" + error.message() + ")");
        return outcome;
    }
    for (const auto& recipe : recipes) {
        const std::filesystem::path wav = outDir / (recipe.stem().string() + ".wav");
        if (std::string message = renderRecipeFile(recipe, wav); message.empty())
            ++outcome.rendered;
        else
            outcome.errors.push_back(std::move(message));
    }
    return outcome;
}

}  // namespace vk::synth
