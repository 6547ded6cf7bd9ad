/*
 * Draws one skin tile and handles its press. Initialize supplies the skin and the menu, and
 * RefreshImages redraws the tile from State(), which is worked out afresh from the skins manager
 * and the skin's unlock flag, so the tile needs a refresh after either changes. A press goes to
 * the menu first and redraws afterwards. The selection frame is ItemBorder, whose object is
 * switched on and off while its sprite follows the state.
 */
#include "rewards/SkinButton.h"

#include "localization/LanguageController.h"
#include "localization/StringIds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/RewardEffects.h"
#include "rewards/SkinsMenu.h"
#include "skins/SkinsManager.h"

namespace vk {

VK_REGISTER_COMPONENT(SkinButton);

void SkinButton::Reflect(Reflector& r) {
    r.Field("ItemImage", ItemImage);
    r.Field("ItemBorder", ItemBorder);
    r.Field("ItemTag", ItemTag);
    r.Field("ItemBuyButton", ItemBuyButton);
    r.Field("lockedButtonSprite", lockedButtonSprite);
    r.Field("lockedButtonSpriteBorder", lockedButtonSpriteBorder);
    r.Field("lockedTagSprite", lockedTagSprite);
    r.Field("lockedTagSpritePressed", lockedTagSpritePressed);
    r.Field("ownedButtonSprite", ownedButtonSprite);
    r.Field("ownedButtonSpriteBorder", ownedButtonSpriteBorder);
    r.Field("ownedTagSprite", ownedTagSprite);
    r.Field("ownedTagSpritePressed", ownedTagSpritePressed);
    r.Field("equippedButtonSprite", equippedButtonSprite);
    r.Field("equippedButtonSpriteBorder", equippedButtonSpriteBorder);
    r.Field("equippedTagSprite", equippedTagSprite);
    r.Field("equippedTagSpritePressed", equippedTagSpritePressed);
    r.Field("ownedTextColor", ownedTextColor);
    r.Field("lockedTextColor", lockedTextColor);
    r.Field("settings", settings);
    r.Field("previewImage", previewImage);
    r.Field("tagText", tagText);
    r.Method("ButtonPressed", [this] { ButtonPressed(); });
}

void SkinButton::Awake() {
    // Animate shrinks the tile and needs the full size to return to, so this has to be read before
    // the first pop.
    targetScale = transform().localScale();
}

// Without a skin the tile draws as locked, and without a skin or a menu a press only makes its
// sound.
void SkinButton::Initialize(SkinsMenu* menu, SkinPartType type, SkinData* skin, SetData* set) {
    skinsMenu = menu;
    skinType = type;
    skinData = skin;
    setData = set;
}

SkinState SkinButton::State() const {
    if (!skinData) return SkinState::DEFAULT;
    SkinsManager* skins = SkinsManager::IsQuitting() ? nullptr : SkinsManager::instance();
    // Equipped is tested before unlocked, so a skin that is both shows as equipped. While
    // quitting, the manager is not asked and only the unlock flag counts.
    if (skins && skins->IsEquipped(skinData)) return SkinState::EQUIPED;
    return skinData->isUnlocked ? SkinState::OWNED : SkinState::DEFAULT;
}

void SkinButton::RefreshImages() {
    InitializeImagesForSkin();
    // Each refresh drops the selection frame; a caller that wants it must select the tile again.
    SetSelected(false);
    const SkinButtonSettings* look = SkinButtonPreviewSettings::Get(settings).GetSettingsForType(skinType);
    Image* image = previewImage.get();
    if (!look || !image || !skinData) return;
    if (!skinData->previewImage.empty()) {
        image->sprite = skinData->previewImage;
        image->SetNativeSize();
    }
    image->transform().SetLocalScale({look->scale, look->scale});
    if (RectTransform* rect = image->gameObject().GetComponent<RectTransform>())
        rect->SetAnchoredPosition(look->offset);
    image->transform().SetLocalRotation(look->rotation);
}

void SkinButton::InitializeImagesForSkin() {
    const SkinState state = State();
    Text* text = tagText.get();
    if (state == SkinState::EQUIPED) {
        // The equipped state hides the text, so the other branch has to switch it on again when
        // the skin stops being equipped.
        if (text) text->gameObject().SetActive(false);
    } else if (text) {
        text->gameObject().SetActive(true);
        const bool owned = state == SkinState::OWNED;
        text->SetText(
            LanguageController::Translated(owned ? StringIds::Skin_Owned_Text : StringIds::Skin_Locked_Text));
        text->color = owned ? ownedTextColor : lockedTextColor;
    }
    SetItemSprites(state);
}

void SkinButton::SetItemSprites(SkinState state) {
    // The locked looks are the starting choice, so DEFAULT needs no branch of its own. Pointers
    // avoid copying the four strings.
    const std::string* tile = &lockedButtonSprite;
    const std::string* frame = &lockedButtonSpriteBorder;
    const std::string* tag = &lockedTagSprite;
    const std::string* tagPressed = &lockedTagSpritePressed;
    if (state == SkinState::OWNED) {
        tile = &ownedButtonSprite, frame = &ownedButtonSpriteBorder;
        tag = &ownedTagSprite, tagPressed = &ownedTagSpritePressed;
    } else if (state == SkinState::EQUIPED) {
        tile = &equippedButtonSprite, frame = &equippedButtonSpriteBorder;
        tag = &equippedTagSprite, tagPressed = &equippedTagSpritePressed;
    }
    if (Image* i = ItemImage.get()) i->sprite = *tile;
    if (Image* i = ItemBorder.get()) i->sprite = *frame;
    if (Image* i = ItemTag.get()) {
        i->sprite = *tag;
        if (Button* b = i->gameObject().GetComponent<Button>()) b->pressedSprite = *tagPressed;
    }
}

void SkinButton::ButtonPressed() {
    RewardEffects::PlaySound("snd_button");
    if (!skinsMenu || !skinData) return;
    // A locked skin is previewed too; only an unlocked one goes on to be equipped.
    skinsMenu->SkinPreview(skinData);
    if (skinData->isUnlocked) skinsMenu->EquipSkin(skinData);
    // Redrawn after equipping, so that State() is read after the change, and before Select,
    // because a refresh hides the selection frame.
    RefreshImages();
    skinsMenu->Select(this);
}

void SkinButton::SetSelected(bool selected) {
    if (Image* frame = ItemBorder.get()) frame->gameObject().SetActive(selected);
}

void SkinButton::Animate() {
    Tween::Cancel(&gameObject());
    // The pop aims at the saved scale, not the current one, so a pop cut short by another does not
    // leave the tile small. A scale of 1 jumps to 0.3 and grows back in 0.4 s.
    const Vector2 to = targetScale;
    transform().SetLocalScale(to * kPopFrom);
    Tween::Scale(&gameObject(), to, kPopTime).SetEase(Ease::OutBack);
}

}  // namespace vk
