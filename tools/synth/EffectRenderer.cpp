/*
 * Renders an effect to one mono channel: the layers are summed from frame 0, each with its own
 * gate length, and one echo then runs over the sum.
 */
#include "synth/EffectRenderer.h"

#include <cmath>

#include "synth/Echo.h"
#include "synth/LayerRenderer.h"

namespace vk::synth {

double effectGateSeconds(const LayerSettings& layer, const Recipe& recipe) {
    if (layer.duration) return *layer.duration;
    if (recipe.effect.length) {
        const double end = *recipe.effect.length + (recipe.master.loop ? recipe.master.loopCrossfade : 0.0);
        // Counts from the layer's own start: a 2 s clip leaves 1.5 s to a layer at 0.5, and none
        // to one starting past the end.
        return std::max(0.0, end - layer.at);
    }
    return layer.envelope.attack + layer.envelope.decay;
}

AudioBuffer renderEffect(const Recipe& recipe) {
    std::vector<float> mix;
    for (std::size_t i = 0; i < recipe.effect.layers.size(); ++i) {
        const LayerSettings& layer = recipe.effect.layers[i];
        NoteContext note;
        note.gateSeconds = effectGateSeconds(layer, recipe);
        note.seed = static_cast<std::uint32_t>(i + 1);
        mixInto(mix, renderLayer(layer, note), 0);
    }
    applyEcho(mix, recipe.effect.echo);
    AudioBuffer buffer;
    buffer.channels.push_back(std::move(mix));
    return buffer;
}

}  // namespace vk::synth
