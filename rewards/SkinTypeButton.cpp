/*
 * Drives one tab of the skins menu. A press is passed to the menu with this tab's type, and the
 * menu then calls SetActiveState on its tabs, so the look changes from there and not from the
 * press itself. Awake must run first, because it finds the button and records the two positions
 * the slide uses.
 */
#include "rewards/SkinTypeButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "rewards/RewardEffects.h"
#include "rewards/SkinsMenu.h"

namespace vk {

VK_REGISTER_COMPONENT(SkinTypeButton);

void SkinTypeButton::Reflect(Reflector& r) {
    r.Field("skinsMenu", skinsMenu);
    r.Field("skinType", skinType);
    r.Field("backgroundActive", backgroundActive);
    r.Field("backgroundInactive", backgroundInactive);
    r.Field("backgroundImage", backgroundImage);
    r.Method("ButtonPressed", [this] { ButtonPressed(); });
}

void SkinTypeButton::Awake() {
    button = Ref<Button>::From(gameObject().GetComponent<Button>());
    rectTransform = Ref<RectTransform>::From(gameObject().GetComponent<RectTransform>());
    // An image set in the scene data wins; the tab's own Image is only a fallback.
    if (!backgroundImage) backgroundImage = Ref<Image>::From(gameObject().GetComponent<Image>());
    if (RectTransform* rect = rectTransform.get()) {
        deactivatedPosition = rect->anchoredPosition();
        // A tab resting at y = -20 gets a raised position of y = 30.
        activatedPosition = deactivatedPosition + Vector2{0.0f, kRaise};
    }
}

void SkinTypeButton::ButtonPressed() {
    if (SkinsMenu* menu = skinsMenu.get()) menu->ActivateButtonSetsForType(skinType);
    RewardEffects::PlaySound("snd_button");
}

void SkinTypeButton::SetActiveState(bool pressed) {
    // The state starts as false, so a first call with false leaves the tab exactly as the template
    // placed it.
    if (pressed == previousState) return;
    previousState = pressed;
    if (Button* b = button.get()) b->SetInteractable(!pressed);
    if (Image* image = backgroundImage.get()) image->sprite = pressed ? backgroundActive : backgroundInactive;
    Transform* parent = transform().parent();
    // The last sibling is drawn over the others.
    if (parent) transform().SetSiblingIndex(pressed ? parent->childCount() - 1 : 0);
    RectTransform* rect = rectTransform.get();
    if (!rect) return;
    Ref<RectTransform> target = rectTransform;
    // Cancelling first keeps a half-finished slide from fighting the new one, which starts
    // wherever the tab is now.
    Tween::Cancel(&gameObject());
    Tween::Value(&gameObject(), rect->anchoredPosition(), pressed ? activatedPosition : deactivatedPosition,
                 kSlideTime)
        .SetEase(Ease::OutBack)
        .OnUpdate([target](Vector2 p) {
            if (RectTransform* t = target.get()) t->SetAnchoredPosition(p);
        });
}

}  // namespace vk
