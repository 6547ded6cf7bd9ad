/*
 * Shows the wallet's coins and gems as plain numbers, with one handler subscribed to both change
 * events. Awake subscribes, sets the shop button's visibility and fills the labels; OnDestroy
 * undoes both subscriptions. StretchPanel is a separate step that sizes the panel from the coin
 * text already shown.
 */
#include "menus/MoneyPanelController.h"

#include "core/MenuScreens.h"
#include "menus/MenuSounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/PlayerCurrency.h"

namespace vk {

VK_REGISTER_COMPONENT(MoneyPanelController);

void MoneyPanelController::Reflect(Reflector& r) {
    r.Field("baseWidth", baseWidth);
    r.Field("widthPerCharacter", widthPerCharacter);
    r.Field("moneyText", moneyText);
    r.Field("gemsText", gemsText);
    r.Field("shopButton", shopButton);
    r.Method("OpenIAPPanel", [this] { OpenIAPPanel(); });
}

void MoneyPanelController::Awake() {
    PlayerCurrency::OnMoneyValueChanged.Register(this, &MoneyPanelController::UpdateMoneyIndicator);
    PlayerCurrency::OnGemsValueChanged.Register(this, &MoneyPanelController::UpdateMoneyIndicator);
    if (Button* shop = shopButton.get()) shop->gameObject().SetActive(MenuScreens::Has(MenuScreen::Shop));
    // The events report only later changes, so the first values are written by hand.
    UpdateMoneyIndicator();
}

void MoneyPanelController::OnDestroy() {
    // Object and method must match the pair registered in Awake, so that no event calls a
    // destroyed component.
    PlayerCurrency::OnMoneyValueChanged.Unregister(this, &MoneyPanelController::UpdateMoneyIndicator);
    PlayerCurrency::OnGemsValueChanged.Unregister(this, &MoneyPanelController::UpdateMoneyIndicator);
}

void MoneyPanelController::UpdateMoneyIndicator() {
    if (Text* money = moneyText.get()) money->text = std::to_string(PlayerCurrency::Money());
    if (Text* gems = gemsText.get()) gems->text = std::to_string(PlayerCurrency::Gems());
}

// The width grows with the length of the coin text: with the default fields, 1250 has four
// characters and gives 330 + 32 * 4 = 458. Update the label first, since its text is what gets
// measured.
void MoneyPanelController::StretchPanel() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    Text* money = moneyText.get();
    if (!rect || !money) return;
    const auto characters = static_cast<float>(money->text.size());
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                    baseWidth + widthPerCharacter * characters);
}

void MoneyPanelController::OpenIAPPanel() {
    MenuSounds::OpenScreen(MenuScreen::Shop);
}

}  // namespace vk
