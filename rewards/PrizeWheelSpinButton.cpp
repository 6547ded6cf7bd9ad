/*
 * Shows what a spin costs and brings the button in and out. Awake shrinks it to nothing, so it
 * stays unseen until AppearButton scales it up; SetSpinPrice picks the look, and DisappearButton
 * ends the object's life.
 */
#include "rewards/PrizeWheelSpinButton.h"

#include "ads/AdsController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/RewardEffects.h"

namespace vk {

VK_REGISTER_COMPONENT(PrizeWheelSpinButton);

namespace {
constexpr float kAppearTime = 0.3f, kDisappearTime = 0.2f;

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

void PrizeWheelSpinButton::Reflect(Reflector& r) {
    r.Field("basicButton", basicButton);
    r.Field("basicButtonPressed", basicButtonPressed);
    r.Field("adButton", adButton);
    r.Field("adButtonPressed", adButtonPressed);
    r.Field("basicCost", basicCost);
    r.Field("freeCost", freeCost);
    r.Field("priceText", priceText);
    r.Field("spinForMoneyText", spinForMoneyText);
    r.Field("spinForAdText", spinForAdText);
    r.Field("button", button);
}

void PrizeWheelSpinButton::Awake() {
    if (!button) button = Ref<Button>::From(gameObject().GetComponent<Button>());
    transform().SetLocalScale({0.0f, 0.0f});
}

// Two inputs give three looks. A coin spin shows basicCost with the money text; an advert spin
// with an advert loaded shows the ad text and ad sprites; an advert spin without one shows
// freeCost with the money text on the basic sprites. The advert is checked only during this call,
// so a later change shows after another call.
void PrizeWheelSpinButton::SetSpinPrice(int price, bool isAd) {
    if (Text* text = priceText.get()) text->SetText(std::to_string(price));
    const bool adReady = isAd && AdsController::RewardedAdLoaded();
    Show(freeCost, isAd && !adReady);
    Show(basicCost, !isAd);
    Show(spinForMoneyText, !adReady);
    Show(spinForAdText, adReady);
    Image* image = gameObject().GetComponent<Image>();
    if (image) image->sprite = adReady ? adButton : basicButton;
    if (Button* b = button.get()) b->pressedSprite = adReady ? adButtonPressed : basicButtonPressed;
}

void PrizeWheelSpinButton::DisableButton() {
    if (Button* b = button.get()) b->SetInteractable(false);
}

void PrizeWheelSpinButton::AppearButton() {
    RewardEffects::ScaleTo(&gameObject(), 0.0f, 1.0f, kAppearTime, 0.0f, Ease::OutBack);
}

void PrizeWheelSpinButton::DisappearButton() {
    // Blocked first, so that the button cannot be pressed during the 0.2 s shrink.
    DisableButton();
    Ref<GameObject> self = gameObject().ref();
    RewardEffects::ScaleTo(&gameObject(), 1.0f, 0.0f, kDisappearTime, 0.0f, Ease::InOutQuad, [self] {
        // Destroyed only when the shrink is done; the Ref covers an object that has gone by then.
        if (GameObject* o = self.get()) Runtime::Current().Destroy(o);
    });
}

}  // namespace vk
