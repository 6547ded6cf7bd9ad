/*
 * Copies the equipped skins from the skins manager onto a character's sprite renderers. A gun is a
 * single sprite name, while a body names an atlas from which the arm and torso pictures are taken.
 * Anything missing on the way, be it manager, skin, atlas or renderer, leaves the present picture
 * in place. Nothing here listens for later changes of skin, so EquipCurrentSkinSet has to be
 * called again to show one.
 */
#include "skins/CharacterSkin.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "skins/SkinsManager.h"

namespace vk {

VK_REGISTER_COMPONENT(CharacterSkin);

void CharacterSkin::Reflect(Reflector& r) {
    r.Field("gunRenderer", gunRenderer);
    r.Field("armRenderer", armRenderer);
    r.Field("torsoRenderer", torsoRenderer);
    r.Method("EquipCurrentSkinSet", [this] { EquipCurrentSkinSet(); });
}

void CharacterSkin::Start() {
    EquipCurrentSkinSet();
}

void CharacterSkin::EquipCurrentSkinSet() {
    // Asked before instance(), so that a character starting during shutdown does not reach for the
    // manager.
    if (SkinsManager::IsQuitting()) return;
    SkinsManager* manager = SkinsManager::instance();
    if (!manager) return;
    EquipSkin(manager->CurrentSkin(SkinPartType::Gun));
    EquipSkin(manager->CurrentSkin(SkinPartType::Body));
}

void CharacterSkin::EquipAtlas(const SpriteAtlas* atlas) {
    if (!atlas) return;
    // A part the atlas lacks keeps the picture it has.
    if (SpriteRenderer* arm = armRenderer.get(); arm && atlas->Contains("arm"))
        arm->sprite = atlas->SpriteNameFor("arm");
    // Checked apart from the arm: an atlas with only "body" changes the torso and leaves the arm
    // as it was.
    if (SpriteRenderer* torso = torsoRenderer.get(); torso && atlas->Contains("body"))
        torso->sprite = atlas->SpriteNameFor("body");
}

void CharacterSkin::EquipSkin(const SkinData* skinData) {
    if (!skinData) return;
    switch (skinData->type) {
        case SkinPartType::Gun:
            if (SpriteRenderer* renderer = gunRenderer.get()) renderer->sprite = skinData->assetObject;
            return;
        case SkinPartType::Body:
            // An unknown atlas comes back null, which EquipAtlas ignores, so the error logged by
            // FindAtlas is the only effect.
            EquipAtlas(FindAtlas(skinData->assetObject));
            return;
        default:
            Log::Error(std::string("Can't set skin part of type: ") + SkinPartTypeName(skinData->type) + "!");
    }
}

const SpriteAtlas* CharacterSkin::FindAtlas(const std::string& name) {
    SpriteAtlas* atlas = Renderer::Of(gameObject().runtime()).sprites().FindAtlas(name);
    if (!atlas) Log::Error("No sprite atlas named " + name);
    return atlas;
}

}  // namespace vk
