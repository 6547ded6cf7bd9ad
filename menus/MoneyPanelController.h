#pragma once
// The coins and gems of the main menu's top bar. It follows every change of the wallet, and its
// button opens the shop where the game has one (the button is hidden otherwise).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Button;
class Text;

class MoneyPanelController : public Component {
    VK_COMPONENT(MoneyPanelController)
public:
    float baseWidth = 330.0f;
    float widthPerCharacter = 32.0f;
    Ref<Text> moneyText;  // either may be absent
    Ref<Text> gemsText;
    Ref<Button> shopButton;  // hidden while there is no shop

    void Awake() override;
    void OnDestroy() override;
    void UpdateMoneyIndicator();
    void StretchPanel();
    void OpenIAPPanel();
    void Reflect(Reflector& r) override;
};

}  // namespace vk
