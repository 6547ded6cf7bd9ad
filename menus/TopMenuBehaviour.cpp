#include "menus/TopMenuBehaviour.h"

#include "core/MenuScreens.h"
#include "menus/MenuSounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/PlayerCurrency.h"

namespace vk {

VK_REGISTER_COMPONENT(TopMenuBehaviour);

namespace {
void Bind(const Ref<Button>& ref, MenuScreen screen, std::function<void()> pressed) {
    Button* button = ref.get();
    if (!button) return;
    button->gameObject().SetActive(MenuScreens::Has(screen));
    button->onClick.AddListener(std::move(pressed));
}
}  // namespace

void TopMenuBehaviour::Reflect(Reflector& r) {
    r.Field("CoinButton", CoinButton);
    r.Field("OptionsButton", OptionsButton);
    r.Field("CoinsText", CoinsText);
}

void TopMenuBehaviour::Awake() {
    Bind(CoinButton, MenuScreen::Shop, [this] { CoinButtonPressed(); });
    Bind(OptionsButton, MenuScreen::Options, [this] { OptionsButtonPressed(); });
    PlayerCurrency::OnMoneyValueChanged.Register(this, &TopMenuBehaviour::RefreshCoins);
    RefreshCoins();
}

void TopMenuBehaviour::OnDestroy() {
    PlayerCurrency::OnMoneyValueChanged.Unregister(this, &TopMenuBehaviour::RefreshCoins);
}

void TopMenuBehaviour::RefreshCoins() {
    if (Text* coins = CoinsText.get()) coins->text = std::to_string(PlayerCurrency::Money());
}

void TopMenuBehaviour::OptionsButtonPressed() {
    MenuSounds::OpenScreen(MenuScreen::Options);
}

void TopMenuBehaviour::CoinButtonPressed() {
    MenuSounds::OpenScreen(MenuScreen::Shop);
}

}  // namespace vk
