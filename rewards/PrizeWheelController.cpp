/*
 * Runs one prize wheel from its opening to its payout. Awake loads the pool, deals prizes to the
 * segments and lays them out; a press of the spin button then leads, through payment or a rewarded
 * advert, to SpinWheel. FindSelectedElement matches the stopped disc to a segment, which opens
 * either a prize panel or, for a bonus segment, a second wheel. Nothing is paid until
 * OnClaimRewardPressed, which reads the segment remembered at selection. The flags spun_, claimed_
 * and closing_ are set once and not cleared here, so a wheel object serves a single spin, claim
 * and exit.
 */
#include "rewards/PrizeWheelController.h"

#include "ads/AdsController.h"
#include "analytics/YandexAnalyticsController.h"
#include "audio/AudioController.h"
#include "core/GameActions.h"
#include "core/MenuScreens.h"
#include "localization/LanguageController.h"
#include "localization/StringIds.h"
#include "menus/BackManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "profile/PlayerCurrency.h"
#include "profile/UserPreferences.h"
#include "rewards/PrizePanelController.h"
#include "rewards/PrizeWheelElement.h"
#include "rewards/PrizeWheelSpinButton.h"
#include "rewards/PrizeWheelSpinning.h"
#include "rewards/RewardEffects.h"
#include "rewards/SkinsMenu.h"
#include "rewards/WheelGeometry.h"
#include "skins/SkinsManager.h"

namespace vk {

VK_REGISTER_COMPONENT(PrizeWheelController);

namespace {

// The initialiser runs for its side effect during static initialisation: it lets MenuScreens open
// the wheel without knowing this class.
const bool registered = MenuScreens::Register(MenuScreen::PrizeWheel, [] { PrizeWheelController::Open(); });

constexpr float kMusicTime = 0.2f;
constexpr float kShadeTime = 0.2f, kContentTime = 0.3f, kButtonDelay = 0.3f;
constexpr float kBounceTime = 0.2f, kBounceScale = 1.1f;
constexpr float kIdleFlashStep = 0.2f;
constexpr float kMegaBonusTime = 0.4f, kMegaBonusWait = 2.0f;
constexpr float kOutAfterClaimDelay = 0.4f;

void SetVisible(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

void SetInteractable(const Ref<GameObject>& object, bool value) {
    if (GameObject* o = object.get())
        if (Button* b = o->GetComponent<Button>()) b->SetInteractable(value);
}

// Null while the application shuts down, so callers must test the result before using it.
AudioController* Audio() {
    return AudioController::IsQuitting() ? nullptr : AudioController::instance();
}

}  // namespace

void PrizeWheelController::Reflect(Reflector& r) {
    r.Field("isBonusWheel", isBonusWheel);
    r.Field("multiplier", multiplier);
    r.Field("buttonWaitingTime", buttonWaitingTime);
    r.Field("prizePool", prizePool);
    r.Field("coinsWheelElement", coinsWheelElement);
    r.Field("gunWheelElement", gunWheelElement);
    r.Field("skinWheelElement", skinWheelElement);
    r.Field("bonusWheelElement", bonusWheelElement);
    r.Field("coinsWheelElementBonus", coinsWheelElementBonus);
    r.Field("gunWheelElementBonus", gunWheelElementBonus);
    r.Field("skinWheelElementBonus", skinWheelElementBonus);
    r.Field("BonusWheelController", BonusWheelController);
    r.Field("wheelElementsContainer", wheelElementsContainer);
    r.Field("closeButton", closeButton);
    r.Field("noThanksButton", noThanksButton);
    r.Field("countdownText", countdownText);
    r.Field("spinButton", spinButton);
    r.Field("prizePanel", prizePanel);
    r.Field("prizePanelCoins", prizePanelCoins);
    r.Field("ShadowPanel", ShadowPanel);
    r.Field("ScalableContent", ScalableContent);
    r.Field("WheelUI", WheelUI);
    r.Field("MegaBonus", MegaBonus);
    r.Method("SetAsEndLevelPanel", [this] { SetAsEndLevelPanel(); });
    r.Method("SetSpinningAfterAd", [this] { SetSpinningAfterAd(); });
    // The win panel's wheel: a spin for an advert at no price.
    r.Method("SetAdSpinPrice", [this](const EventArg& a) { SetSpinPrice(a.i, true); });
    r.Method("OnSpinButtonPressed", [this] { OnSpinButtonPressed(); });
    r.Method("CloseWheelPanel", [this] { CloseWheelPanel(); });
}

// A null result has already been logged. If the template exists but lacks the controller, the
// instantiated object stays in the scene.
PrizeWheelController* PrizeWheelController::Open(const std::string& path) {
    GameObject* wheel = Templates::Instantiate(path);
    PrizeWheelController* controller = wheel ? wheel->GetComponent<PrizeWheelController>() : nullptr;
    if (!controller) Log::Error("No prize wheel in " + path);
    return controller;
}

void PrizeWheelController::Awake() {
    // AnimateOut undoes both settings, so a change to one of these places needs its counterpart in
    // the other.
    if (AudioController* audio = Audio()) {
        audio->SetBackgroundVolume(kMusicVolume, kMusicTime);
        audio->SetBackgroundLowPassFilter(kMusicLowPass);
    }
    // Remembers whether registration succeeded, because AnimateOut and OnDestroy unregister only
    // when it did.
    if (!BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) registered_ = back->RegisterObject(this);
    // The order matters from here to PositionWheelElements: the skin lists come from the pool's
    // names, the segments draw from those lists, and the layout needs the finished segments.
    pool = PrizePool::Load(prizePool);
    BuildPools();
    spinningController =
        Ref<PrizeWheelSpinning>::From(gameObject().GetComponentInChildren<PrizeWheelSpinning>(true));
    if (PrizeWheelSpinning* disc = spinningController.get()) disc->prizeWheelController = this;
    if (PrizeWheelSpinButton* button = spinButton.get()) button->SetSpinPrice(pool.SpinPrice, isBonusWheel);
    GenerateWheelElements();
    PositionWheelElements();
    AnimateIn();
    idleHighlight_ = StartRoutine(IdleHighlight());
    // A bonus wheel takes the advert route instead of charging coins, in line with the advert flag
    // given to its button above.
    spinAfterAdAction_ = isBonusWheel;
    SetVisible(noThanksButton, false);
}

// Sorts the configured skins by part into guns and bodies; unknown names and other parts are
// dropped. The configured list a name stands in does not fix its grade, since DrawSkin reads
// skinGrade from the skin itself. Walking backwards therefore only changes which skin of a grade a
// given random index hits.
void PrizeWheelController::BuildPools() {
    SkinsManager* skins = SkinsManager::IsQuitting() ? nullptr : SkinsManager::instance();
    if (!skins) return;
    const std::vector<std::string> names = pool.AllNames();
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        SkinData* skin = skins->GetSkinData(*it);
        if (!skin) continue;
        if (skin->type == SkinPartType::Gun) gunsList.push_back(skin);
        if (skin->type == SkinPartType::Body) skinsList.push_back(skin);
    }
}

// The drawn skin leaves the list, so each call makes the next one choose from fewer skins.
SkinData* PrizeWheelController::GetRandomSkinFromPool(std::vector<SkinData*>& list) {
    Random& random = gameObject().runtime().random();
    const float r = random.Value();
    return pool.DrawSkin(list, r, random);
}

// Without a container the segment hangs directly under the wheel. Null means the template was
// missing or had no segment component, and the caller then leaves that place out.
PrizeWheelElement* PrizeWheelController::AddElement(const std::string& templatePath) {
    Transform* parent = wheelElementsContainer ? &wheelElementsContainer->transform() : &transform();
    GameObject* made = templatePath.empty() ? nullptr : Templates::Instantiate(templatePath, parent);
    PrizeWheelElement* element = made ? made->GetComponent<PrizeWheelElement>() : nullptr;
    if (!element) Log::Error("PrizeWheelController: no wheel segment in '" + templatePath + "'");
    return element;
}

void PrizeWheelController::GenerateWheelElements() {
    using T = PrizeWheelElementType;
    // Both layouts must have the same length: the conditional in the loop yields an array only
    // then, and would otherwise decay to a pointer that a range-for cannot walk. As draws remove
    // skins, the normal layout uses up three bodies and two guns, the bonus layout four guns and
    // two bodies.
    static const T normal[] = {T::Bonus, T::Coins, T::Skin, T::Gun, T::Skin, T::Coins, T::Gun, T::Skin};
    static const T bonus[] = {T::Coins, T::Gun, T::Skin, T::Gun, T::Coins, T::Gun, T::Skin, T::Gun};
    const int coins = pool.CoinsPrize();
    for (T type : isBonusWheel ? bonus : normal) {
        const std::string* path = nullptr;
        switch (type) {
            case T::Coins:
                path = isBonusWheel ? &coinsWheelElementBonus : &coinsWheelElement;
                break;
            case T::Gun:
                path = isBonusWheel ? &gunWheelElementBonus : &gunWheelElement;
                break;
            case T::Skin:
                path = isBonusWheel ? &skinWheelElementBonus : &skinWheelElement;
                break;
            case T::Bonus:
                path = &bonusWheelElement;
                break;
        }
        PrizeWheelElement* element = AddElement(*path);
        if (!element) continue;
        SkinData* skin = nullptr;
        if (type == T::Gun) skin = GetRandomSkinFromPool(gunsList);
        if (type == T::Skin) skin = GetRandomSkinFromPool(skinsList);
        if (skin) {
            if (isBonusWheel)
                element->InitializeWithSkinBonus(skin);
            else
                element->InitializeWithSkin(skin);
        } else {
            // A draw that finds no skin leaves a segment of nothing rather than a wrong prize.
            if (type == T::Gun || type == T::Skin)
                Log::Warning("PrizeWheelController: the skin pool ran dry");
            // A bonus segment also lands here and gets 0, as does a gun or skin segment whose draw
            // came back empty.
            element->SetUpAmount(type == T::Coins ? coins : 0);
            if (type == T::Coins) currencyAmountToClaim = coins;
        }
        prizeWheelElements.push_back(element);
    }
}

// The geometry works with half-widths, so a 45 degree segment is passed as 22.5.
// FindSelectedElement derives its halves the same way, which keeps the layout and the lookup in
// agreement.
void PrizeWheelController::PositionWheelElements() {
    std::vector<float> halves;
    for (PrizeWheelElement* e : prizeWheelElements) halves.push_back(e->GetElementDegress() / 2.0f);
    const std::vector<float> centres = WheelGeometry::Centres(halves);
    for (size_t i = 0; i < prizeWheelElements.size(); ++i)
        prizeWheelElements[i]->SetElementRotation(centres[i]);
}

void PrizeWheelController::AnimateIn() {
    // The starting alpha and scale are set directly as well, so the panel is hidden at once
    // whenever the effects write their first value.
    if (CanvasGroup* shade = ShadowPanel.get()) shade->alpha = 0.0f;
    RewardEffects::Fade(ShadowPanel, 0.0f, 1.0f, kShadeTime, 0.0f, Ease::OutExpo);
    if (GameObject* content = ScalableContent.get()) {
        content->transform().SetLocalScale({0.0f, 0.0f});
        RewardEffects::ScaleTo(content, 0.0f, 1.0f, kContentTime, 0.0f, Ease::OutBack);
    }
    BounceWheel();
    if (PrizeWheelSpinButton* button = spinButton.get()) {
        Ref<PrizeWheelSpinButton> ref = spinButton;
        // The delay equals the content's 0.3 seconds, so the button starts to grow just as the
        // panel reaches full size.
        RewardEffects::ScaleTo(&button->gameObject(), 0.0f, 1.0f, kContentTime, kButtonDelay, Ease::OutBack);
    }
}

void PrizeWheelController::BounceWheel() {
    GameObject* wheel = WheelUI.get();
    if (!wheel) return;
    // The second leg, from 1.1 back to 1, starts in a callback that may outlive this controller.
    // It therefore holds the reference by value and does not capture this.
    Ref<GameObject> ref = WheelUI;
    RewardEffects::ScaleTo(wheel, 1.0f, kBounceScale, kBounceTime, 0.0f, Ease::OutBack, [ref] {
        RewardEffects::ScaleTo(ref.get(), kBounceScale, 1.0f, kBounceTime, 0.0f, Ease::OutBack);
    });
}

Routine PrizeWheelController::IdleHighlight() {
    while (true) {
        for (size_t i = 0; i < prizeWheelElements.size(); ++i) {
            prizeWheelElements[i]->FlashHighlight();
            co_await Wait::Seconds(kIdleFlashStep);
        }
        // With no segments the inner loop never waits, and without this line the routine would
        // spin forever and freeze the game.
        co_await Wait::Frame();
    }
}

void PrizeWheelController::Update() {
    if (Input::GetKeyDown("K")) BounceWheel();
    if (!counting_) return;
    countdownLeft_ -= Time::deltaTime();
    if (countdownLeft_ > 0.0f) {
        // Adding one after truncation counts down in whole seconds without showing 0: 2.3 seconds
        // left reads 3, and 0.4 reads 1.
        if (Text* text = countdownText.get())
            text->SetText(std::to_string(static_cast<int>(countdownLeft_) + 1));
        return;
    }
    // Clearing the flag makes the unlocking below happen once; later frames leave Update early.
    counting_ = false;
    SetInteractable(noThanksButton, true);
    if (Text* text = countdownText.get())
        text->SetText(LanguageController::Translated(StringIds::skipWheelButtonText));
}

// Swaps the close button for a skip button that stays locked until the countdown in Update runs
// out. It must be called after Awake, which hides the skip button and sets the configured price on
// the spin button.
void PrizeWheelController::SetAsEndLevelPanel() {
    SetVisible(closeButton, false);
    SetVisible(noThanksButton, true);
    SetInteractable(noThanksButton, false);
    SetSpinPrice(0, true);
    SetSpinningAfterAd();
    countdownLeft_ = buttonWaitingTime;
    counting_ = true;
    // No one is added here because the full time is still left: a wait of 5 shows 5, and the next
    // frame, at about 4.98, still shows 5.
    if (Text* text = countdownText.get()) text->SetText(std::to_string(static_cast<int>(buttonWaitingTime)));
}

void PrizeWheelController::SetSpinPrice(int price, bool isAd) {
    if (PrizeWheelSpinButton* button = spinButton.get()) button->SetSpinPrice(price, isAd);
}

// The two flags do different work: spinAfterAdAction_ chooses the route of the spin button, while
// spinAfterAd chooses the label reported when a skin is unlocked.
void PrizeWheelController::SetSpinningAfterAd() {
    spinAfterAdAction_ = true;
    spinAfterAd = true;
}

void PrizeWheelController::OnSpinButtonPressed() {
    if (spinAfterAdAction_)
        SpinAfterAd();
    else
        SpinTheWheelOnButtonPressed();
}

void PrizeWheelController::SpinTheWheelOnButtonPressed() {
    // Must come before the payment, or a second press during the spin would charge the player
    // again.
    if (spun_) return;
    RewardEffects::PlaySound("snd_button");
    GameActions::OnPrizeWheelSpinStart.Invoke();
    if (PlayerCurrency::ConsumeMoney(pool.SpinPrice)) {
        SpinWheel();
        return;
    }
    // The wheel has not been marked as spun, so the player can buy coins in the shop and press
    // again.
    if (!MenuScreens::Open(MenuScreen::Shop))
        Log::Warning("PrizeWheelController: not enough coins and no shop to open");
}

void PrizeWheelController::SpinAfterAd() {
    if (spun_) return;
    RewardEffects::PlaySound("snd_button");
    GameActions::OnPrizeWheelSpinStart.Invoke();
    // With no advert ready the spin is given anyway, without charging coins.
    if (!AdsController::RewardedAdLoaded()) {
        SpinWheel();
        return;
    }
    // Another press replaces the waiting handler, so handlers do not pile up on the event.
    if (spinAdHandler_) AdsController::OnRewardedAdWatched.Remove(spinAdHandler_);
    spinAdHandler_ = AdsController::OnRewardedAdWatched.Add([this] {
        // The handler removes itself because the event is shared: the advert that doubles a coin
        // prize raises it too and must not reach this spin.
        AdsController::OnRewardedAdWatched.Remove(spinAdHandler_);
        spinAdHandler_ = 0;
        SpinWheel();
    });
    if (AdsController* ads = AdsController::instance()) ads->ShowRewardedAd("prize_wheel_spin");
}

// The paid and the advert routes meet here, and whichever arrives first uses up the wheel's only
// spin.
void PrizeWheelController::SpinWheel() {
    if (spun_) return;
    spun_ = true;
    if (PrizeWheelSpinButton* button = spinButton.get()) button->DisappearButton();
    if (GameObject* close = closeButton.get()) {
        SetInteractable(closeButton, false);
        RewardEffects::ScaleTo(close, 1.0f, 0.0f, 0.2f, 0.0f, Ease::InOutQuad);
    }
    if (PrizeWheelSpinning* disc = spinningController.get()) disc->SpinTheWheel(prizeWheelElements);
    // The idle flashing would otherwise go on lighting segments while the disc turns.
    idleHighlight_.Stop();
}

void PrizeWheelController::FindSelectedElement() {
    PrizeWheelSpinning* disc = spinningController.get();
    if (!disc || prizeWheelElements.empty()) return;
    // The disc turns under a fixed pointer, so the pointer moves the opposite way in the disc's
    // own angles: a disc turned by 90 degrees has the segment at 270 under the pointer.
    const float p = 360.0f - disc->GetCircleRotationAngles();
    std::vector<float> centres, halves;
    for (PrizeWheelElement* e : prizeWheelElements) {
        centres.push_back(e->GetElementRotation());
        halves.push_back(e->GetElementDegress() / 2.0f);
    }
    const int index = WheelGeometry::SegmentAt(centres, halves, p);
    if (index < 0) {
        Log::Error("PrizeWheelController: no segment under the pointer at " + std::to_string(p));
        return;
    }
    OnRewardSelected(prizeWheelElements[static_cast<size_t>(index)]);
}

void PrizeWheelController::OnRewardSelected(PrizeWheelElement* element) {
    // Kept for the claim and the doubling, which both happen later and read their prize from this
    // segment.
    selectedPrizeWheelElement = element;
    element->StartShineAnimation();
    BounceWheel();
    const std::string& panelPath =
        element->type == PrizeWheelElementType::Coins ? prizePanelCoins : prizePanel;
    if (element->type == PrizeWheelElementType::Bonus) {
        RewardEffects::PlaySound("snd_wheel_bonus");
        StartRoutine(MegaBonusThenBonusWheel());
        // A bonus segment opens no prize panel, so there is nothing to claim on this wheel; the
        // prize comes from the wheel opened next.
        return;
    }
    GameObject* made = panelPath.empty() ? nullptr : Templates::Instantiate(panelPath);
    PrizePanelController* panel = made ? made->GetComponent<PrizePanelController>() : nullptr;
    if (!panel) {
        Log::Error("PrizeWheelController: no prize panel in '" + panelPath + "'");
        return;
    }
    prizeInstance = Ref<PrizePanelController>::From(panel);
    // A gun or skin segment left without a skin is shown as coins, with the amount of 0 it was
    // given when the wheel was filled.
    if (element->type == PrizeWheelElementType::Coins || !element->skin) {
        panel->InitializeAsCoins(element->amount);
        return;
    }
    panel->InitializeAsSkin(element->skin);
    // Ownership has to be checked before the claim, since claiming unlocks the skin and would make
    // every skin look like a duplicate.
    if (SkinsManager* skins = SkinsManager::instance(); skins && skins->IsUnlocked(element->skin->name))
        panel->SetDuplicate(GetDuplicateSkinValue(element->skin));
}

Routine PrizeWheelController::MegaBonusThenBonusWheel() {
    if (GameObject* mega = MegaBonus.get()) {
        mega->SetActive(true);
        RewardEffects::ScaleTo(mega, 0.0f, 1.0f, kMegaBonusTime, 0.0f, Ease::OutBack);
    }
    co_await Wait::Seconds(kMegaBonusWait);
    // Leaving comes first because it restores the music, which the new wheel lowers in its Awake;
    // in the reverse order the restoring would win. This object lives on until its closing
    // animation ends, so skinsMenu can still be handed over.
    AnimateOut(0.0f);
    if (PrizeWheelController* bonus = Open(BonusWheelController)) bonus->skinsMenu = skinsMenu;
}

int PrizeWheelController::GetDuplicateSkinValue(const SkinData* duplicateSkin) const {
    return duplicateSkin ? pool.RefundFor(duplicateSkin->skinGrade) : 0;
}

void PrizeWheelController::OnClaimRewardPressed(bool isDuplicate) {
    PrizeWheelElement* element = selectedPrizeWheelElement;
    // One prize per spin, however often the panel's button is pressed.
    if (claimed_ || !element) return;
    claimed_ = true;
    if (isDuplicate) {
        // The refund is worked out again from the skin's grade by the function that supplied the
        // panel's figure, so the two match. The multiplier does not apply to it.
        PlayerCurrency::AddMoney(GetDuplicateSkinValue(element->skin));
    } else if (element->type == PrizeWheelElementType::Coins || !element->skin) {
        // With a multiplier of 3, a prize of 50 pays 150 once the advert has been watched, and 50
        // otherwise.
        PlayerCurrency::AddMoney(applyMultiplier ? element->amount * multiplier : element->amount);
    } else if (SkinsManager* skins = SkinsManager::instance()) {
        skins->UnlockSkin(element->skin, true);
        YandexAnalyticsController::SkinUnlock(element->skin->name,
                                              spinAfterAd ? "random_ads" : "random_currency");
    }
    // Refreshing and saving follow the payout, so that the menu and the saved profile both include
    // the new prize.
    if (SkinsMenu* menu = skinsMenu.get()) menu->RefreshSkinButtons();
    UserPreferences::SaveLive();
    if (PrizePanelController* panel = prizeInstance.get()) panel->AnimatePanel(false);
    // The 0.4 second delay gives the prize panel a head start, and the wheel is destroyed about
    // 0.7 seconds after the claim.
    AnimateOut(kOutAfterClaimDelay);
}

void PrizeWheelController::OnDoubleRewardPressed() {
    // Doubling is possible only before the claim, and only once per prize.
    if (claimed_ || applyMultiplier) return;
    if (doubleAdHandler_) AdsController::OnRewardedAdWatched.Remove(doubleAdHandler_);
    doubleAdHandler_ = AdsController::OnRewardedAdWatched.Add([this] { OnDoubleRewardWatched(); });
    if (AdsController* ads = AdsController::IsQuitting() ? nullptr : AdsController::instance())
        ads->ShowRewardedAd("");
}

void PrizeWheelController::OnDoubleRewardWatched() {
    AdsController::OnRewardedAdWatched.Remove(doubleAdHandler_);
    doubleAdHandler_ = 0;
    // No coins are added here. The flag changes what the claim will pay, and the panel is updated
    // to show that same product.
    applyMultiplier = true;
    const int amount = selectedPrizeWheelElement ? selectedPrizeWheelElement->amount : currencyAmountToClaim;
    if (PrizePanelController* panel = prizeInstance.get()) {
        panel->HideAdButton();
        panel->UpdateCoinAmount(amount * multiplier);
    }
}

void PrizeWheelController::CloseWheelPanel() {
    RewardEffects::PlaySound("snd_button");
    // The click is heard in any case, but the wheel stays open while the disc reports that it
    // cannot be interrupted.
    if (PrizeWheelSpinning* disc = spinningController.get(); disc && disc->cannotBeInterupted) return;
    AnimateOut(0.0f);
}

void PrizeWheelController::AnimateOut(float delay) {
    // A claim, the close button and the bonus routine can all end up here; only the first call
    // starts the exit, so its tweens do not restart.
    if (closing_) return;
    closing_ = true;
    counting_ = false;
    if (registered_ && !BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    registered_ = false;
    // If something else destroys the wheel during the animation, this reference turns up empty in
    // the callback and no second destroy is attempted.
    Ref<GameObject> self = gameObject().ref();
    RewardEffects::Fade(ShadowPanel, 1.0f, 0.0f, kShadeTime, delay, Ease::OutExpo);
    RewardEffects::ScaleTo(ScalableContent.get(), 1.0f, 0.0f, kContentTime, delay, Ease::OutSine, [self] {
        if (GameObject* o = self.get()) Runtime::Current().Destroy(o);
    });
    if (AudioController* audio = Audio()) {
        audio->SetBackgroundVolume(1.0f, kMusicTime);
        audio->SetBackgroundLowPassFilter(kMusicFreeLowPass);
    }
}

// Both handlers capture this, so they must leave the event before the controller dies. Zero means
// that no handler is waiting, which makes repeated calls harmless.
void PrizeWheelController::ClearAdHandlers() {
    if (spinAdHandler_) AdsController::OnRewardedAdWatched.Remove(spinAdHandler_);
    if (doubleAdHandler_) AdsController::OnRewardedAdWatched.Remove(doubleAdHandler_);
    spinAdHandler_ = doubleAdHandler_ = 0;
}

// An advert that finishes after the wheel is disabled neither spins it nor doubles its prize.
void PrizeWheelController::OnDisable() {
    ClearAdHandlers();
}

void PrizeWheelController::OnDestroy() {
    ClearAdHandlers();
    // Covers a wheel destroyed without AnimateOut; after a normal exit registered_ is already
    // false and this is skipped.
    if (registered_ && !BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    registered_ = false;
}

}  // namespace vk
