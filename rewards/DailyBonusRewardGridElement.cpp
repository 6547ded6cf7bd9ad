/*
 * Draws one calendar day as collected, lit or dimmed. The three state setters only choose flags
 * for Show, which rewrites the picture, amount, preview, day number, check mark and dimming in one
 * pass, so a card can change state without being reset first. Scene references are tested before
 * use, and a prefab that lacks a part simply shows less.
 */
#include "rewards/DailyBonusRewardGridElement.h"

#include "localization/StringFormater.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "skins/SkinsManager.h"

namespace vk {

VK_REGISTER_COMPONENT(DailyBonusRewardGridElement);

namespace {
void SetShown(GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
}  // namespace

void DailyBonusRewardGridElement::Reflect(Reflector& r) {
    // rewardData is not listed here: it is filled by Show while the game runs and is not part of
    // the prefab's data.
    r.Field("moneyRewardSprite", moneyRewardSprite);
    r.Field("gunRewardSprite", gunRewardSprite);
    r.Field("skinRewardSprite", skinRewardSprite);
    r.Field("moneyRewardSelectedSprite", moneyRewardSelectedSprite);
    r.Field("gunRewardSelectedSprite", gunRewardSelectedSprite);
    r.Field("skinRewardSelectedSprite", skinRewardSelectedSprite);
    r.Field("whiteDayNumberColor", whiteDayNumberColor);
    r.Field("greenDayNumberColor", greenDayNumberColor);
    r.Field("blueDayNumberColor", blueDayNumberColor);
    r.Field("redDayNumberColor", redDayNumberColor);
    r.Field("rewardImage", rewardImage);
    r.Field("checkIconObject", checkIconObject);
    r.Field("dayNumberText", dayNumberText);
    r.Field("amountText", amountText);
    r.Field("skinImage", skinImage);
    r.Field("gunImage", gunImage);
    r.Field("fadeOutImage", fadeOutImage);
}

// The callers set exactly one of the three flags. Highlighted only picks the lit sprite, collected
// swaps the day number for the check mark, and faded turns on the dimming image and the coloured
// number.
void DailyBonusRewardGridElement::Show(const DailyBonusRewardData& reward, int day, bool highlighted,
                                       bool collected, bool faded) {
    rewardData = reward;
    SetRewardSprite(reward, highlighted);
    SetRewardDetails(reward);
    SetDayText(day);
    if (Text* text = dayNumberText.get()) {
        text->gameObject().SetActive(!collected);
        // White is written back explicitly, because a card that was dimmed before would otherwise
        // keep its type colour when it becomes today's.
        if (faded)
            SetDayTextColor(reward.type);
        else
            text->color = whiteDayNumberColor;
    }
    SetShown(checkIconObject.get(), collected);
    if (Image* fade = fadeOutImage.get()) fade->gameObject().SetActive(faded);
}

void DailyBonusRewardGridElement::SetRewardCollected(const DailyBonusRewardData& reward, int day) {
    Show(reward, day, false, true, false);
}

void DailyBonusRewardGridElement::SetRewardHighlighted(const DailyBonusRewardData& reward, int day) {
    Show(reward, day, true, false, false);
}

void DailyBonusRewardGridElement::SetRewardFaded(const DailyBonusRewardData& reward, int day) {
    Show(reward, day, false, false, true);
}

void DailyBonusRewardGridElement::SetRewardSprite(const DailyBonusRewardData& reward, bool isHighlighted) {
    Image* image = rewardImage.get();
    if (!image) return;
    // There is no default case, so a type outside the three would leave the previous picture in
    // place. DailyBonusRewardsList::Load turns such types away.
    switch (reward.type) {
        case DailyBonusRewardType::Money:
            image->sprite = isHighlighted ? moneyRewardSelectedSprite : moneyRewardSprite;
            break;
        case DailyBonusRewardType::Gun:
            image->sprite = isHighlighted ? gunRewardSelectedSprite : gunRewardSprite;
            break;
        case DailyBonusRewardType::Skin:
            image->sprite = isHighlighted ? skinRewardSelectedSprite : skinRewardSprite;
            break;
    }
}

void DailyBonusRewardGridElement::SetRewardDetails(const DailyBonusRewardData& reward) {
    const bool money = reward.type == DailyBonusRewardType::Money;
    if (Text* amount = amountText.get()) {
        amount->gameObject().SetActive(money);
        // The old amount text is left alone for a skin, since its object has just been switched
        // off.
        if (money) amount->SetText(StringFormater::FormatAmountWithShortcuts(reward.value));
    }
    // The preview of the named skin when the catalogue has it; the card alone otherwise.
    std::string preview;
    // Coins have no skin name, so the catalogue is asked only for guns and bodies. With no
    // manager, no such skin or no picture, preview stays empty and both images below are hidden.
    if (!money)
        if (SkinsManager* skins = SkinsManager::instance())
            if (const SkinData* skin = skins->GetSkinData(reward.SkinName())) preview = skin->previewImage;
    // Both images get the same sprite, but only the one that matches the type is shown. A gun
    // reward with a preview shows gunImage and hides skinImage, which also clears what an earlier
    // reward left there.
    if (Image* gun = gunImage.get()) {
        gun->sprite = preview;
        gun->gameObject().SetActive(reward.type == DailyBonusRewardType::Gun && !preview.empty());
    }
    if (Image* body = skinImage.get()) {
        body->sprite = preview;
        body->gameObject().SetActive(reward.type == DailyBonusRewardType::Skin && !preview.empty());
    }
}

void DailyBonusRewardGridElement::SetDayText(int day) {
    if (Text* text = dayNumberText.get()) text->SetText(std::to_string(day));
}

// Used for dimmed days only: green for coins, blue for a gun, red for the remaining type, a body.
void DailyBonusRewardGridElement::SetDayTextColor(DailyBonusRewardType type) {
    Text* text = dayNumberText.get();
    if (!text) return;
    text->color = type == DailyBonusRewardType::Money ? greenDayNumberColor
                  : type == DailyBonusRewardType::Gun ? blueDayNumberColor
                                                      : redDayNumberColor;
}

// A card without a check icon answers false, the same as one whose icon is switched off.
bool DailyBonusRewardGridElement::CheckShown() const {
    const GameObject* check = checkIconObject.get();
    return check && check->activeSelf();
}

bool DailyBonusRewardGridElement::FadeShown() const {
    const Image* fade = fadeOutImage.get();
    return fade && fade->gameObject().activeSelf();
}

}  // namespace vk
