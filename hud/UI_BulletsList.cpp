#include "hud/UI_BulletsList.h"

#include <algorithm>

#include "hud/UI_Bullet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_BulletsList);

void UI_BulletsList::Reflect(Reflector& r) {
    r.Field("bulletPrefab", bulletPrefab);
    r.Field("bulletsCount", bulletsCount);
    r.Field("bulletsListTransform", bulletsListTransform);
    r.Field("iconSpacing", iconSpacing);
}

Transform* UI_BulletsList::IconParent() {
    return bulletsListTransform ? &bulletsListTransform->transform() : &transform();
}

std::string UI_BulletsList::CountText() const {
    const int extra = BulletsLeft() - maxBulletsIcons;
    return extra > 0 ? "+" + std::to_string(extra) : "";
}

void UI_BulletsList::InitializeBulletSprites(int allBullets, int golden, const BulletSprites& sprites) {
    normalBullets = std::max(0, allBullets - golden);
    goldenBullets = std::max(0, golden);

    for (auto& icon : bulletsList_) RemoveIcon(icon.get());
    bulletsList_.clear();
    // A layout group places the icons; without one they go iconSpacing apart.
    const bool laidOut = IconParent()->gameObject().GetComponent<LayoutGroup>() != nullptr;

    const int shown = std::min(maxBulletsIcons, BulletsLeft());
    for (int i = 0; i < shown; ++i) {
        GameObject* obj = Templates::Instantiate(bulletPrefab, IconParent());
        if (!obj) break;  // logged by the loader
        auto* icon = obj->GetComponent<UI_Bullet>();
        if (!icon) icon = obj->AddComponent<UI_Bullet>();
        icon->SetSprite(i < normalBullets ? sprites.normalBulletSprite : sprites.goldBulletSprite);
        if (!laidOut)
            if (auto* rect = obj->GetComponent<RectTransform>())
                rect->SetAnchoredPosition({i * iconSpacing, 0.0f});
        bulletsList_.push_back(Ref<UI_Bullet>::From(icon));
    }
    SetBulletsCount();
    // The count label always sits last in the row.
    if (bulletsCount && bulletsCount->transform().parent() == IconParent())
        bulletsCount->transform().SetSiblingIndex(static_cast<int>(IconParent()->children().size()) - 1);
    if (bulletsCount && !laidOut)
        if (auto* rect = bulletsCount->GetComponent<RectTransform>())
            rect->SetAnchoredPosition({static_cast<float>(shown) * iconSpacing, rect->anchoredPosition().y});
    Relayout();
}

void UI_BulletsList::UseBullet() {
    if (goldenBullets > 0)
        --goldenBullets;
    else if (normalBullets > 0)
        --normalBullets;
    else
        return;
    if (BulletsLeft() >= maxBulletsIcons)
        SetBulletsCount();
    else
        RemoveLastIcon();
}

void UI_BulletsList::RemoveLastIcon() {
    while (!bulletsList_.empty() && static_cast<int>(bulletsList_.size()) > BulletsLeft()) {
        RemoveIcon(bulletsList_.back().get());
        bulletsList_.pop_back();
    }
    SetBulletsCount();
    Relayout();
}

void UI_BulletsList::RemoveIcon(UI_Bullet* icon) {
    if (!icon) return;
    // Out of the layout at once; the object itself goes at the end of the frame.
    icon->gameObject().SetActive(false);
    Runtime::Current().Destroy(&icon->gameObject());
}

void UI_BulletsList::Relayout() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    // The canvases above lay the row out once at their next pass (each frame starts with one, and
    // drawing is preceded by one), not once per change of icons. Outside a canvas there is no pass.
    if (!rect->canvas()) {
        rect->ApplyLayout(true);
        return;
    }
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<Canvas>()) canvas->NoteValuesChanged();
}

void UI_BulletsList::SetBulletsCount() {
    if (!bulletsCount) return;
    const int extra = BulletsLeft() - maxBulletsIcons;
    if (auto* text = bulletsCount->GetComponentInChildren<Text>(true)) text->text = CountText();
    if (auto* rect = bulletsCount->GetComponent<RectTransform>())
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                        extra <= 0 ? 0.0f : (extra < 10 ? 90.0f : 140.0f));
}

}  // namespace vk
