/*
 * Runs the end panel from its hidden starting look through a timed entrance to one of its exits.
 * Awake collapses the parts and gathers the stars, and Initialize or InitializeBonus then fills in
 * the numbers, starts the tweens and picks the buttons that fit the result and the advert at hand.
 * Button presses come in through the methods named in Reflect and leave as raised GameActions
 * channels, directly or after an advert. The flag pressed_ is shared by continuing and by the
 * three stars reward, so whichever comes first shuts out the other. OnDestroy takes back the
 * callbacks that hold a pointer to the panel.
 */
#include "hud/UI_WinPanel.h"

#include "ads/AdsController.h"
#include "ads/GameEndPermissions.h"
#include "core/GameActions.h"
#include "core/Globals.h"
#include "hud/EndPanelTweens.h"
#include "hud/LevelInfoPanel.h"
#include "hud/WinPanelStar.h"
#include "localization/StringFormater.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "skins/SkinsManager.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_WinPanel);

namespace {

// The entrance, in game seconds.
constexpr float kShadeTime = 0.8f;
// The colours settle at 0.4 + 0.4 = 0.8 seconds, the moment the shade reaches full strength.
constexpr float kColourTime = 0.4f, kColourDelay = 0.4f;
constexpr float kBodyTime = 0.4f, kBodyDelay = 0.2f;
constexpr float kButtonsTime = 0.3f, kButtonsDelay = 0.5f;
// The character starts at 0.6, just as the body finishes growing (0.2 + 0.4).
constexpr float kDudeTime = 0.3f, kDudeDelay = 0.6f;
constexpr float kBannerTime = 0.3f, kBannerDelay = 0.3f;
constexpr float kMainTextTime = 0.4f;
constexpr float kSecondTextTime = 0.4f, kSecondTextFrom = -200.0f, kSecondTextTo = -420.0f;
constexpr float kSweepTime = 1.0f, kSweepRun = 1080.0f;
constexpr float kStarTime = 0.3f;
constexpr float kTitleTime = 0.3f, kTitleDelay = 0.5f;

// An unset reference is skipped, so callers may name a button that this panel's layout does not
// have.
void Hide(const Ref<GameObject>& object) {
    if (!object) return;
    if (auto* button = object->GetComponent<Button>()) button->SetInteractable(false);
    object->SetActive(false);
}

// Undoes both halves of Hide: a button that was only activated again would still refuse presses.
void Show(const Ref<GameObject>& object) {
    if (!object) return;
    object->SetActive(true);
    if (auto* button = object->GetComponent<Button>()) button->SetInteractable(true);
}

void SetScale(const Ref<RectTransform>& rect, Vector2 scale) {
    if (rect) rect->transform().SetLocalScale(scale);
}

using EndPanelTweens::PlaySound;
using EndPanelTweens::ScaleIn;
using EndPanelTweens::Tint;

}  // namespace

// The strings are the names by which data fills the fields and buttons reach the methods, so
// renaming one here breaks whatever refers to it.
void UI_WinPanel::Reflect(Reflector& r) {
    r.Field("ShadowPanel", ShadowPanel);
    r.Field("ScalableContent", ScalableContent);
    r.Field("TextBarTransform", TextBarTransform);
    r.Field("DudeTransform", DudeTransform);
    r.Field("TextBarText_1", TextBarText_1);
    r.Field("TextBarText_2", TextBarText_2);
    r.Field("ButtonsTransforms", ButtonsTransforms);
    r.Field("ShineTransform", ShineTransform);
    r.Field("Text3D", Text3D);
    r.Field("Stripes", Stripes);
    r.Field("Background", Background);
    r.Field("StripesBasic", StripesBasic);
    r.Field("StripesShine", StripesShine);
    r.Field("BackgroundBasic", BackgroundBasic);
    r.Field("BackgroundShine", BackgroundShine);
    r.Field("guyRenderer", guyRenderer);
    r.Field("gunLeftRenderer", gunLeftRenderer);
    r.Field("gunRightRenderer", gunRightRenderer);
    r.Field("SkipButton", SkipButton);
    r.Field("TripleButton", TripleButton);
    r.Field("BigContinueButton", BigContinueButton);
    r.Field("WatchAdToSpinWheelButton", WatchAdToSpinWheelButton);
    r.Field("ThinContinueButton", ThinContinueButton);
    r.Field("prizeWheelPrefab", prizeWheelPrefab);
    r.Method("RestartButtonPressed", [this] { RestartButtonPressed(); });
    r.Method("NextButtonPressed", [this] { NextButtonPressed(); });
    r.Method("RequestThreeStars", [this] { RequestThreeStars(); });
    r.Method("RequestTripleReward", [this] { RequestTripleReward(); });
    r.Method("OpenPrizeWheel", [this] { OpenPrizeWheel(); });
    r.Method("AnimateOUT", [this] { AnimateOUT(); });
}

void UI_WinPanel::Awake() {
    SetStartingLook();
    // The order in which the stars are found is the order they pop in, and the first starsCount of
    // them count as earned.
    stars.clear();
    for (WinPanelStar* star : gameObject().GetComponentsInChildren<WinPanelStar>(true))
        stars.push_back(Ref<WinPanelStar>::From(star));
    ShowCurrentSkin();
}

// Every part set here has a matching tween in AnimateIn that brings it to its resting state; a
// part collapsed here without one would stay invisible.
void UI_WinPanel::SetStartingLook() {
    if (CanvasGroup* shade = ShadowPanel.get()) shade->alpha = 0.0f;
    SetScale(ScalableContent, {0.0f, 0.0f});
    for (const auto& button : ButtonsTransforms) SetScale(button, {0.0f, 0.0f});
    SetScale(TextBarText_1, {0.0f, 0.0f});
    SetScale(Text3D, {0.0f, 0.0f});
    // The banner keeps its full width and only its height is zero, so it unfolds vertically.
    if (TextBarTransform) SetScale(TextBarTransform, {1.0f, 0.0f});
    if (Image* stripes = Stripes.get()) stripes->color = StripesShine;
    if (Image* background = Background.get()) background->color = BackgroundShine;
    if (DudeTransform) DudeTransform->gameObject().SetActive(false);
}

void UI_WinPanel::ShowCurrentSkin() {
    if (SkinsManager::IsQuitting()) return;
    SkinsManager* skins = SkinsManager::instance();
    if (!skins) return;
    // Both hands show the same gun picture. Without a current gun the pictures already set in the
    // layout stay.
    if (const SkinData* gun = skins->CurrentSkin(SkinPartType::Gun)) {
        if (Image* left = gunLeftRenderer.get()) left->sprite = gun->assetObject;
        if (Image* right = gunRightRenderer.get()) right->sprite = gun->assetObject;
    }
    const SkinData* body = skins->CurrentSkin(SkinPartType::Body);
    Image* guy = guyRenderer.get();
    if (!body || !guy) return;
    // For a body skin the asset is an atlas holding several pictures, unlike the gun, whose asset
    // is used as the sprite itself.
    const SpriteAtlas* atlas = Renderer::Of(gameObject().runtime()).sprites().FindAtlas(body->assetObject);
    if (atlas && atlas->Contains("main_panel"))
        guy->sprite = atlas->SpriteNameFor("main_panel");
    else
        Log::Error("No main_panel picture in the atlas of " + body->name);
}

// Starts all the tweens at once and lets their delays form the sequence. It reads starsCount,
// which must be set before the call, because the texts and the light sweep wait longer the more
// stars there are.
void UI_WinPanel::AnimateIn() {
    const float n = static_cast<float>(starsCount);
    EndPanelTweens::Fade(ShadowPanel, 1.0f, kShadeTime, 0.0f);
    Tint(Background, BackgroundBasic, kColourTime, kColourDelay);
    Tint(Stripes, StripesBasic, kColourTime, kColourDelay);
    ScaleIn(ScalableContent, kBodyTime, kBodyDelay, Ease::OutBack);
    for (const auto& button : ButtonsTransforms) ScaleIn(button, kButtonsTime, kButtonsDelay, Ease::OutBack);
    if (RectTransform* dude = DudeTransform.get()) {
        // The callbacks hold a Ref and test it on each call, since the rectangle may be gone while
        // the tween still runs.
        Ref<RectTransform> rect = DudeTransform;
        Tween::To<float>(
            &dude->gameObject(), [rect] { return rect ? rect->anchoredPosition().y : 0.0f; },
            [rect](float y) {
                if (RectTransform* r = rect.get()) r->SetAnchoredPosition({r->anchoredPosition().x, y});
            },
            0.0f, kDudeTime)
            .SetDelay(kDudeDelay)
            .SetEase(Ease::OutSine)
            .OnStart([rect] {
                // SetStartingLook switched the character off; it appears only when its delay has
                // run out, so it is not seen waiting at its start position.
                if (rect) rect->gameObject().SetActive(true);
            });
    }
    if (RectTransform* banner = TextBarTransform.get())
        Tween::Scale(&banner->gameObject(), {1.0f, 1.0f}, kBannerTime)
            .SetDelay(kBannerDelay)
            .SetEase(Ease::InCubic);
    // With three stars the main text starts at 0.7 seconds, together with the third star; on the
    // bonus panel, with n = 0, it starts at 0.4.
    ScaleIn(TextBarText_1, kMainTextTime, 0.1f * n + 0.4f, Ease::BackOutStrong);
    if (RectTransform* second = TextBarText_2.get()) {
        Ref<RectTransform> rect = TextBarText_2;
        // Placed at the start height right away, because the tween's first update comes only after
        // the delay.
        second->SetAnchoredPosition({second->anchoredPosition().x, kSecondTextFrom});
        Tween::Value(&second->gameObject(), kSecondTextFrom, kSecondTextTo, kSecondTextTime)
            .SetDelay(0.1f * n + 0.5f)
            .SetEase(Ease::OutBack)
            .OnUpdate([rect](float y) {
                if (RectTransform* r = rect.get()) r->SetAnchoredPosition({r->anchoredPosition().x, y});
            });
    }
    if (RectTransform* shine = ShineTransform.get()) {
        Ref<RectTransform> rect = ShineTransform;
        // The run grows with the width of the shine: one 200 wide travels 200 + 1080 = 1280 units
        // each second, then starts over from x = 0.
        const float run = shine->size().x + kSweepRun;
        Tween::Value(&shine->gameObject(), 0.0f, run, kSweepTime)
            .SetDelay(0.3f * n + 0.1f)
            .SetEase(Ease::Linear)
            .SetLoop(LoopType::Restart)
            .OnUpdate([rect](float x) {
                if (RectTransform* r = rect.get()) r->SetAnchoredPosition({x, r->anchoredPosition().y});
            });
    }
    for (size_t i = 0; i < stars.size(); ++i) {
        WinPanelStar* star = stars[i].get();
        if (!star) continue;
        // The stars start at 0.5, 0.6 and 0.7 seconds, a tenth apart.
        const float delay = 0.1f * static_cast<float>(i + 1) + 0.4f;
        const bool earned = static_cast<int>(i) < starsCount;
        star->Show(kStarTime, delay, earned);
        // The sound comes at nine tenths of the growth: for the first star at 0.27 + 0.5 = 0.77
        // seconds, just before it reaches full size.
        if (earned) StartRoutine(PlayStarSound(star->starSound, kStarTime * 0.9f + delay));
    }
    ScaleIn(Text3D, kTitleTime, kTitleDelay, Ease::InOutBack);
}

// The sound name is taken by value so that the coroutine owns it across the wait; a reference
// could outlive its string.
Routine UI_WinPanel::PlayStarSound(std::string sound, float delay) {
    co_await Wait::Seconds(delay);
    PlaySound(sound);
}

void UI_WinPanel::ReportFinishedGame() {
    GameEndPermissions::IncreaseCompletedGames();
    GameEndPermissions::RequestRateAppPanel();
}

// The star count is stored first because AnimateIn derives its delays and the earned stars from
// it.
void UI_WinPanel::Initialize(int starCount) {
    starsCount = starCount;
    ShowLevelNumber();
    AnimateIn();
    if (!AdsController::RewardedAdLoaded()) DisableSkipButton();
    // Three stars leave nothing to buy with the stars advert: the wheel takes its place.
    if (starCount >= 3 && !prizeWheelPrefab.empty() && AdsController::RewardedAdLoaded()) {
        // The wheel button brings the thin continue button with it, and the big one is put away so
        // that only one way on is shown.
        Hide(SkipButton);
        EnableWatchAdToSpinWheelButton();
    }
    ReportFinishedGame();
}

void UI_WinPanel::InitializeBonus(int coins) {
    // The plain amount is kept so that the tripled one can be worked out from it after the advert.
    coinsCount = coins;
    SetBarNumber(coins);
    // Zero stars means that none lights up or plays its sound, and the texts come in with their
    // shortest delays.
    starsCount = 0;
    AnimateIn();
    if (!AdsController::RewardedAdLoaded()) DisableTripleRewardButton();
    ReportFinishedGame();
}

// Leaves the text as the layout has it when the globals, the level data or the text itself is
// missing.
void UI_WinPanel::ShowLevelNumber() {
    Globals* globals = Globals::IsQuitting() ? nullptr : Globals::instance();
    if (!globals || !globals->gameData.LevelData() || !TextBarText_2) return;
    const int levelId = globals->gameData.LevelData()->levelId;
    if (Text* text = TextBarText_2->gameObject().GetComponentInChildren<Text>(true))
        text->text = LevelInfoPanel::LevelNumberText(levelId);
}

void UI_WinPanel::SetBarNumber(int coins) {
    if (!TextBarText_1) return;
    if (Text* text = TextBarText_1->gameObject().GetComponentInChildren<Text>(true))
        text->text = "+" + StringFormater::NumberThousandSpaces(coins);
}

void UI_WinPanel::DisableSkipButton() {
    Hide(SkipButton);
}

void UI_WinPanel::DisableTripleRewardButton() {
    Hide(TripleButton);
    Show(BigContinueButton);
}

void UI_WinPanel::EnableWatchAdToSpinWheelButton() {
    Show(WatchAdToSpinWheelButton);
    Show(ThinContinueButton);
    if (BigContinueButton) BigContinueButton->SetActive(false);
}

// Called through the spin start slot once the wheel begins to turn. It gives the slot back and
// leaves the big continue button as the way on.
void UI_WinPanel::DisableOpenPrizeWheelButton() {
    GameActions::OnPrizeWheelSpinStart.fn = nullptr;
    wheelSlotTaken_ = false;
    Hide(WatchAdToSpinWheelButton);
    Hide(ThinContinueButton);
    Show(BigContinueButton);
}

// Arms a single handler for the next watched advert and then asks for the advert. Dropping the
// earlier handler first means that repeated presses still lead to one reward.
void UI_WinPanel::WatchRewarded(const char* context, void (UI_WinPanel::*handler)()) {
    ClearRewardedHandler();
    // Registered before the advert is requested, so that a report arriving during that call is not
    // missed.
    adHandler_ = AdsController::OnRewardedAdWatched.Add([this, handler] {
        ClearRewardedHandler();
        (this->*handler)();
    });
    if (!AdsController::IsQuitting())
        if (AdsController* ads = AdsController::instance()) ads->ShowRewardedAd(context);
}

void UI_WinPanel::ClearRewardedHandler() {
    if (adHandler_) AdsController::OnRewardedAdWatched.Remove(adHandler_);
    // Zero stands for no handler, which makes repeated calls harmless.
    adHandler_ = 0;
}

void UI_WinPanel::RequestThreeStars() {
    WatchRewarded("get_triple_stars", &UI_WinPanel::RewardAdWatched);
}

void UI_WinPanel::RewardAdWatched() {
    // If the player has already chosen to continue, the reward must not start a second way out of
    // the panel.
    if (pressed_) return;
    pressed_ = true;
    Runtime::Current().Destroy(&gameObject());
    GameActions::OnThreeStarsBought.Rise();
}

void UI_WinPanel::RequestTripleReward() {
    WatchRewarded("get_triple_reward", &UI_WinPanel::CoinMultiplierAdWatched);
}

// The bar is set from coinsCount rather than from its own text: 50 coins show as +150. Hiding the
// triple button then ends the offer.
void UI_WinPanel::CoinMultiplierAdWatched() {
    GameActions::CoinMultiplierGranted.Invoke();
    SetBarNumber(coinsCount * 3);
    DisableTripleRewardButton();
}

void UI_WinPanel::OpenPrizeWheel() {
    PlaySound("snd_button");
    wheelSlotTaken_ = true;
    // The slot holds one function, so this replaces whatever was there. The flag records that the
    // panel owns it, which OnDestroy needs to know.
    GameActions::OnPrizeWheelSpinStart.fn = [this] { DisableOpenPrizeWheelButton(); };
    GameObject* wheel = prizeWheelPrefab.empty() ? nullptr : Templates::Instantiate(prizeWheelPrefab);
    Component* controller = wheel ? wheel->GetComponentByTypeName("PrizeWheelController") : nullptr;
    if (!controller) {
        Log::Error("UI_WinPanel: no prize wheel to open");
        return;
    }
    // The wheel lives above the HUD, so it is driven through its entry points: a free spin for an advert.
    InvokeEntryPoint(*controller, "SetAdSpinPrice", EventArg::Int(0));
    InvokeEntryPoint(*controller, "SetSpinningAfterAd", {});
}

void UI_WinPanel::RestartButtonPressed() {
    Continue(true);
}

void UI_WinPanel::NextButtonPressed() {
    Continue(false);
}

void UI_WinPanel::OnDiscountPanelClosedOnRestartLevel() {
    GameActions::OnRestartLevel.Rise();
}

void UI_WinPanel::OnDiscountPanelClosedOnNextLevel() {
    GameActions::OnPlayNext.Rise();
}

// Shared by restart and next. The channel is raised only when the continuation calls back, with
// the player's choice kept in the lambda until then.
void UI_WinPanel::Continue(bool restart) {
    if (pressed_) return;
    pressed_ = true;
    PlaySound("snd_button");
    continuation_.Run(*this, GameEndPermissions::RequestAd(true), [this, restart] {
        if (restart)
            OnDiscountPanelClosedOnRestartLevel();
        else
            OnDiscountPanelClosedOnNextLevel();
    });
}

void UI_WinPanel::AnimateOUT() {
    // A second call would start the way out again on top of the one already running.
    if (leaving_) return;
    leaving_ = true;
    EndPanelTweens::Leave(gameObject(), ShadowPanel, ScalableContent);
}

// The continuation, the advert handler and the wheel slot all hold this panel's pointer and could
// otherwise call into it after its end. The slot is cleared only if this panel filled it.
void UI_WinPanel::OnDestroy() {
    continuation_.Cancel();
    ClearRewardedHandler();
    if (wheelSlotTaken_) GameActions::OnPrizeWheelSpinStart.fn = nullptr;
}

}  // namespace vk
