#pragma once
// One tile of the skins menu: the skin's picture, its state (locked, owned, equipped) by the
// tile's, frame's and tag's looks, and the selection frame. Pressing it previews the skin and
// equips it when the player owns it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "profile/SkinKeyValuePair.h"
#include "rewards/SkinButtonPreviewSettings.h"
#include "skins/SkinData.h"

namespace vk {

class Button;
class Image;
class SetData;
class SkinsMenu;
class Text;

class SkinButton : public Component {
    VK_COMPONENT(SkinButton)
public:
    static constexpr float kPopFrom = 0.3f, kPopTime = 0.4f;

    Ref<Image> ItemImage;
    Ref<Image> ItemBorder;
    Ref<Image> ItemTag;
    Ref<Button> ItemBuyButton;
    std::string lockedButtonSprite, lockedButtonSpriteBorder, lockedTagSprite, lockedTagSpritePressed;
    std::string ownedButtonSprite, ownedButtonSpriteBorder, ownedTagSprite, ownedTagSpritePressed;
    std::string equippedButtonSprite, equippedButtonSpriteBorder, equippedTagSprite, equippedTagSpritePressed;
    Color ownedTextColor = Color::White();
    Color lockedTextColor = Color::White();
    std::string settings = SkinButtonPreviewSettings::kAssetPath;
    Ref<Image> previewImage;
    Ref<Text> tagText;

    SkinPartType skinType = SkinPartType::Body;
    SkinsMenu* skinsMenu = nullptr;
    SkinData* skinData = nullptr;
    SetData* setData = nullptr;
    Vector2 targetScale{1.0f, 1.0f};

    void Awake() override;
    void Initialize(SkinsMenu* menu, SkinPartType type, SkinData* skin, SetData* set);
    void RefreshImages();
    void InitializeImagesForSkin();
    void ButtonPressed();
    void SetSelected(bool selected);
    void Animate();
    SkinState State() const;

    void Reflect(Reflector& r) override;

private:
    void SetItemSprites(SkinState state);
};

}  // namespace vk
