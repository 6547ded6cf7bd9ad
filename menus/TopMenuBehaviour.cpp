/*
 * Wires the top bar to the rest of the menu. Awake attaches the button handlers and subscribes to
 * the coin and skins-menu events; after that, presses open screens, while events refresh the
 * balance or toggle the advert button. The subscriptions are made with this component's pointer,
 * so OnDestroy has to take back each one that Awake made.
 */
#include "menus/TopMenuBehaviour.h"

#include "core/MenuScreens.h"
#include "core/SkinsMenuEvents.h"
#include "menus/MenuSounds.h"
#include "menus/OptionsPanelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/PlayerCurrency.h"

namespace vk {

VK_REGISTER_COMPONENT(TopMenuBehaviour);

namespace {
// Sets the button's visibility and attaches its handler in one go. An unassigned button is
// skipped, so a scene may leave one out; a hidden button still gets its handler.
void Bind(const Ref<Button>& ref, bool shown, std::function<void()> pressed) {
    Button* button = ref.get();
    if (!button) return;
    button->gameObject().SetActive(shown);
    button->onClick.AddListener(std::move(pressed));
}

void SetShown(const Ref<Button>& ref, bool shown) {
    if (Button* button = ref.get()) button->gameObject().SetActive(shown);
}
}  // namespace

void TopMenuBehaviour::Reflect(Reflector& r) {
    r.Field("CoinButton", CoinButton);
    r.Field("OptionsButton", OptionsButton);
    r.Field("rewardedAdButton", rewardedAdButton);
    r.Field("optionsPrefab", optionsPrefab);
    r.Field("CoinsText", CoinsText);
    r.Method("ShowAdButton", [this] { ShowAdButton(); });
    r.Method("HideAdButton", [this] { HideAdButton(); });
    r.Method("OpenIapPanel", [this] { OpenIapPanel(0); });
}

void TopMenuBehaviour::Awake() {
    Bind(CoinButton, MenuScreens::Has(MenuScreen::Shop), [this] { CoinButtonPressed(); });
    Bind(OptionsButton, !optionsPrefab.empty(), [this] { OptionsButtonPressed(); });
    PlayerCurrency::OnMoneyValueChanged.Register(this, &TopMenuBehaviour::RefreshCoins);
    SkinsMenuEvents::SkinsMenuOpenned.Register(this, &TopMenuBehaviour::ShowAdButton);
    SkinsMenuEvents::SkinsMenuClosed.Register(this, &TopMenuBehaviour::HideAdButton);
    // Sets the starting state: the advert button stays hidden until SkinsMenuOpenned fires, and
    // the balance is filled in now instead of at the next change.
    HideAdButton();
    RefreshCoins();
}

void TopMenuBehaviour::OnDestroy() {
    PlayerCurrency::OnMoneyValueChanged.Unregister(this, &TopMenuBehaviour::RefreshCoins);
    SkinsMenuEvents::SkinsMenuOpenned.Unregister(this, &TopMenuBehaviour::ShowAdButton);
    SkinsMenuEvents::SkinsMenuClosed.Unregister(this, &TopMenuBehaviour::HideAdButton);
}

void TopMenuBehaviour::RefreshCoins() {
    if (Text* coins = CoinsText.get()) coins->text = std::to_string(PlayerCurrency::Money());
}

void TopMenuBehaviour::ShowAdButton() {
    SetShown(rewardedAdButton, true);
}

void TopMenuBehaviour::HideAdButton() {
    SetShown(rewardedAdButton, false);
}

void TopMenuBehaviour::OptionsButtonPressed() {
    // Checked before the sound, so without a template the press makes no click either.
    if (optionsPrefab.empty()) return;
    MenuSounds::PlayButton();
    // One panel at a time: a second press while it is up does nothing more than click.
    if (gameObject().runtime().FindObjectOfType<OptionsPanelController>()) return;
    OptionsPanelController::Open(optionsPrefab);
}

void TopMenuBehaviour::CoinButtonPressed() {
    MenuSounds::OpenScreen(MenuScreen::Shop);
}

// The index is ignored: whatever value comes in, this acts like a press of the coin button. The
// reflected method passes 0.
void TopMenuBehaviour::OpenIapPanel(int /*index*/) {
    CoinButtonPressed();
}

}  // namespace vk
