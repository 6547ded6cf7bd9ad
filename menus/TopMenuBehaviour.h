#pragma once
// The main menu's top bar buttons: the coin button opens the shop, the options button the options
// panel, and the rewarded-advert button shows only while the skins menu is open. A button whose
// screen the game does not have is hidden, not dead.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Button;
class Text;

class TopMenuBehaviour : public Component {
    VK_COMPONENT(TopMenuBehaviour)
public:
    Ref<Button> CoinButton;
    Ref<Button> OptionsButton;
    Ref<Button> rewardedAdButton;  // what a press does is wired in the scene
    std::string optionsPrefab;     // template of the options panel
    Ref<Text> CoinsText;           // optional: the coin balance

    void Awake() override;
    void OnDestroy() override;
    void ShowAdButton();
    void HideAdButton();
    void OptionsButtonPressed();
    void CoinButtonPressed();
    void OpenIapPanel(int index);
    void Reflect(Reflector& r) override;

private:
    void RefreshCoins();
};

}  // namespace vk
