/*
 * Turns a world number into a sprite atlas and gives it to the scene's enemy skins. The list asset
 * supplies the atlas name and the renderer finds the atlas by that name; if either step fails, the
 * skins stay as they were.
 */
#include "enemies/EnemiesSkinsSetter.h"

#include "enemies/EnemyAtlasesList.h"
#include "enemies/EnemySkin.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Renderer.h"

namespace vk {

VK_REGISTER_COMPONENT(EnemiesSkinsSetter);

void EnemiesSkinsSetter::Reflect(Reflector& r) {
    r.Field("enemiesAtlases", enemiesAtlases);
    r.Method("SetEnemiesSkins", [this](const EventArg& a) { SetEnemiesSkins(a.AsInt()); });
}

void EnemiesSkinsSetter::SetEnemiesSkins(int worldId) {
    auto list = EnemyAtlasesList::Load(enemiesAtlases);
    if (!list) return;
    const std::string name = list->GetEnemySkinAtlasForWorld(worldId);
    if (name.empty()) return;
    Runtime& rt = gameObject().runtime();
    SpriteAtlas* atlas = Renderer::Of(rt).sprites().FindAtlas(name);
    if (!atlas) {
        Log::Error("No sprite atlas named " + name);
        return;
    }
    // The atlas is resolved once before the loop, so a missing one leaves all skins unchanged and
    // none receives null.
    for (EnemySkin* skin : rt.FindObjectsOfType<EnemySkin>(true)) skin->SetSkin(atlas);
}

}  // namespace vk
