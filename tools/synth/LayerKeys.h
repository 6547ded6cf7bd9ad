#pragma once

#include "synth/Recipe.h"
#include "synth/RecipeLines.h"

namespace vk::synth {

// Applies one voice line ("wave saw", "env 0 0.1 0 0.05", ...) to the layer.
// Returns false when the key is not a voice key; throws RecipeError on bad arguments.
// allowDuration is false inside instruments, whose gate comes from the pattern notes.
bool applyLayerKey(LayerSettings& layer, const RecipeLine& line, bool allowDuration);

}  // namespace vk::synth
