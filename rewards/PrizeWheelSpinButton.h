#pragma once
// The wheel's spin button: a coin price in the skins menu, an advert badge when a spin is paid by
// a rewarded advert, and "free" when an advert spin has no advert to show.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Button;
class Text;

class PrizeWheelSpinButton : public Component {
    VK_COMPONENT(PrizeWheelSpinButton)
public:
    std::string basicButton, basicButtonPressed, adButton, adButtonPressed;  // sprites
    Ref<GameObject> basicCost;
    Ref<GameObject> freeCost;
    Ref<Text> priceText;
    Ref<GameObject> spinForMoneyText;
    Ref<GameObject> spinForAdText;
    Ref<Button> button;

    void Awake() override;
    void SetSpinPrice(int price, bool isAd);
    void DisableButton();
    void AppearButton();
    void DisappearButton();

    void Reflect(Reflector& r) override;
};

}  // namespace vk
