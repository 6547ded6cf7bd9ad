/*
 * Drives one button of the daily bonus panel through its life: wiring, locking, growing in and
 * shrinking away. A click and Press both end in the action stored by SetButtonAction, but Press
 * first checks that the button is shown and interactable. The owner stores the action, sets the
 * locked or open look, then calls AppearButton; DisappearButton ends by destroying the object.
 */
#include "rewards/DailyBonusButtonController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(DailyBonusButtonController);

void DailyBonusButtonController::Reflect(Reflector& r) {
    r.Field("defaultButtonSprite", defaultButtonSprite);
    r.Field("lockedButtonSprite", lockedButtonSprite);
    r.Field("enabledButtonColor", enabledButtonColor);
    r.Field("disabledButtonColor", disabledButtonColor);
    r.Field("buttonImage", buttonImage);
    r.Field("buttonText", buttonText);
    r.Field("buttonComponent", buttonComponent);
}

void DailyBonusButtonController::Awake() {
    rectTransform = Ref<RectTransform>::From(gameObject().GetComponent<RectTransform>());
    // References set in the scene data win; only empty ones are looked up on the button's own
    // object.
    if (!buttonComponent) buttonComponent = Ref<Button>::From(gameObject().GetComponent<Button>());
    if (!buttonImage) buttonImage = Ref<Image>::From(gameObject().GetComponent<Image>());
}

// The listener reads action_ at the moment of the click instead of holding a copy. Call this once
// per button: each call adds a listener, and two of them would run the action twice for one click.
// It needs buttonComponent to be set, which Awake sees to when the data leaves it empty.
void DailyBonusButtonController::SetButtonAction(std::function<void()> action) {
    action_ = std::move(action);
    if (Button* button = buttonComponent.get())
        button->onClick.AddListener([this] {
            if (action_) action_();
        });
}

void DailyBonusButtonController::EnableButtonInteraction() {
    if (Image* image = buttonImage.get()) image->sprite = defaultButtonSprite;
    if (Button* button = buttonComponent.get()) button->SetInteractable(true);
    if (Text* text = buttonText.get()) text->color = enabledButtonColor;
}

void DailyBonusButtonController::DisableButtonInteraction() {
    if (Image* image = buttonImage.get()) image->sprite = lockedButtonSprite;
    if (Button* button = buttonComponent.get()) button->SetInteractable(false);
    if (Text* text = buttonText.get()) text->color = disabledButtonColor;
}

// Without a Button component the answer is false, so Press does nothing either.
bool DailyBonusButtonController::Interactable() const {
    const Button* button = buttonComponent.get();
    return button && button->interactable;
}

void DailyBonusButtonController::Press() {
    if (shown_ && Interactable() && action_) action_();
}

void DailyBonusButtonController::AppearButton() {
    // Set at the start of the growth, so Press works before the animation has finished.
    shown_ = true;
    gameObject().transform().SetLocalScale({0.0f, 0.0f});
    // The OutBack curve goes slightly past full size before settling at 1.
    Tween::Scale(&gameObject(), 1.0f, kAppearTime).SetEase(Ease::OutBack);
}

void DailyBonusButtonController::DisappearButton() {
    // Cleared before the shrinking starts, so Press can no longer run the action on a button that
    // is leaving.
    shown_ = false;
    Tween::Scale(&gameObject(), 0.0f, kDisappearTime)
        .SetEase(Ease::InOutQuad)
        .OnComplete([self = SelfRef<DailyBonusButtonController>()] {
            // The object may be destroyed by something else during the tween; the weak look-up
            // then finds nothing and no second destroy is asked for.
            if (DailyBonusButtonController* button = self.get())
                Runtime::Current().Destroy(&button->gameObject());
        });
}

}  // namespace vk
