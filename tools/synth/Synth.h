#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "synth/AudioBuffer.h"
#include "synth/Recipe.h"

namespace vk::synth {

// Effect or music, mastered and ready to encode.
AudioBuffer renderRecipe(const Recipe& recipe);

struct RenderOutcome {
    std::optional<AudioBuffer> audio;
    std::string error;  // "FILE:LINE: message" when audio is empty
};

// sourceName only labels error messages.
RenderOutcome renderRecipeText(std::string_view text, const std::string& sourceName);

// Reads a recipe and writes its WAV; returns an empty string or the error.
std::string renderRecipeFile(const std::filesystem::path& recipe, const std::filesystem::path& wav);

struct BatchOutcome {
    int rendered = 0;
    std::vector<std::string> errors;
};

// Renders every *.txt of recipeDir to outDir/<stem>.wav, carrying on past bad recipes.
BatchOutcome renderDirectory(const std::filesystem::path& recipeDir, const std::filesystem::path& outDir);

}  // namespace vk::synth
