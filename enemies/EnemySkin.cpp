/*
 * Dresses a figure from a world atlas. Awake saves the name of each part, and SetSkin looks those
 * saved names up, so one skin can follow another.
 */
#include "enemies/EnemySkin.h"

#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"

namespace vk {

VK_REGISTER_COMPONENT(EnemySkin);

void EnemySkin::Reflect(Reflector& r) {
    r.Field("skinParts", skinParts);
}

void EnemySkin::Awake() {
    partNames_.clear();
    // An empty name stands in for a missing part, so that indexes still match skinParts.
    for (auto& part : skinParts) partNames_.push_back(part ? part->sprite : std::string());
}

void EnemySkin::SetSkin(const SpriteAtlas* atlas) {
    if (!atlas) return;
    for (size_t i = 0; i < skinParts.size(); ++i) {
        SpriteRenderer* part = skinParts[i].get();
        if (!part) continue;
        // After a swap, part->sprite holds the atlas's own name, so the saved name comes first.
        const std::string& generic =
            i < partNames_.size() && !partNames_[i].empty() ? partNames_[i] : part->sprite;
        if (atlas->Contains(generic)) part->sprite = atlas->SpriteNameFor(generic);
    }
}

}  // namespace vk
