#pragma once
// Dresses a character object in the equipped skins on its first frame: the gun sprite on the gun
// renderer (when there is one), and the body atlas's "arm" and "body" on the arm and torso.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class SkinData;
class SpriteAtlas;
class SpriteRenderer;

class CharacterSkin : public Component {
    VK_COMPONENT(CharacterSkin)
public:
    Ref<SpriteRenderer> gunRenderer;  // optional
    Ref<SpriteRenderer> armRenderer;
    Ref<SpriteRenderer> torsoRenderer;

    void Start() override;
    void EquipCurrentSkinSet();
    void EquipAtlas(const SpriteAtlas* atlas);
    // One part by its type; any type but a body or a gun is logged and skipped.
    void EquipSkin(const SkinData* skinData);

    void Reflect(Reflector& r) override;

private:
    const SpriteAtlas* FindAtlas(const std::string& name);
};

}  // namespace vk
