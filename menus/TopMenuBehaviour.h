#pragma once
// The main menu's top bar buttons: the coin button opens the shop and the options button the
// options panel. A button whose screen the game does not have is hidden, not dead.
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
    Ref<Text> CoinsText;  // optional: the coin balance

    void Awake() override;
    void OnDestroy() override;
    void OptionsButtonPressed();
    void CoinButtonPressed();
    void Reflect(Reflector& r) override;

private:
    void RefreshCoins();
};

}  // namespace vk
