#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "synth/Recipe.h"

namespace vk::synth {

struct ParseResult {
    std::optional<Recipe> recipe;
    int errorLine = 0;
    std::string errorMessage;
};

// Parses the text of one recipe; on failure reports the 1-based line at fault.
ParseResult parseRecipe(std::string_view text);

}  // namespace vk::synth
