/*
 * Takes the lose panel from a hidden start through its entrance to a restart, a skip or a plain
 * exit. Awake has to run before Initialize, because the entrance grows from the zero scales set
 * there. Restart and skip finish by raising GameActions events, while the back key only animates
 * the panel away. The back key registration, the advert handler and the continuation all refer to
 * this panel, so OnDestroy releases all three.
 */
#include "hud/UI_LosePanel.h"

#include "ads/AdsController.h"
#include "ads/GameEndPermissions.h"
#include "core/GameActions.h"
#include "hud/EndPanelTweens.h"
#include "menus/BackManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_LosePanel);

namespace {

// The parts overlap on purpose of their delays: the body is in at 0.2 + 0.4 = 0.6, the buttons and
// shade at 0.8, and the texts last at 1.1.
constexpr float kShadeTime = 0.8f;
constexpr float kBodyTime = 0.4f, kBodyDelay = 0.2f;
constexpr float kTextsTime = 0.4f, kTextsDelay = 0.7f;
constexpr float kButtonsTime = 0.3f, kButtonsDelay = 0.5f;

// The parts start at scale 0 (set when the panel is made) and grow to 1.
using EndPanelTweens::ScaleIn;

}  // namespace

void UI_LosePanel::Reflect(Reflector& r) {
    r.Field("ShadowPanel", ShadowPanel);
    r.Field("ScalableContent", ScalableContent);
    r.Field("ButtonsTransforms", ButtonsTransforms);
    r.Field("Text_1", Text_1);
    r.Field("Text_2", Text_2);
    r.Field("noAdvertNote", noAdvertNote);
    r.Method("restartButtonPressed", [this] { restartButtonPressed(); });
    r.Method("skipButtonPressed", [this] { skipButtonPressed(); });
    r.Method("OnBackAction", [this] { OnBackAction(); });
    r.Method("AnimateOUT", [this] { AnimateOUT(); });
}

void UI_LosePanel::Awake() {
    // The starting look; the entrance grows everything from here.
    if (CanvasGroup* shade = ShadowPanel.get()) shade->alpha = 0.0f;
    for (auto* rect : {&ScalableContent, &Text_1, &Text_2})
        if (*rect) (*rect)->transform().SetLocalScale({0.0f, 0.0f});
    for (const auto& button : ButtonsTransforms)
        if (button) button->transform().SetLocalScale({0.0f, 0.0f});
    if (noAdvertNote) noAdvertNote->SetActive(false);
    if (!BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) {
            back->RegisterObject(this);
            registered_ = true;
        }
    // Counted when the panel is created, so making a second panel for the same loss would count
    // another game.
    GameEndPermissions::IncreaseCompletedGames();
    GameEndPermissions::RequestRateAppPanel();
}

void UI_LosePanel::Initialize() {
    EndPanelTweens::Fade(ShadowPanel, 1.0f, kShadeTime, 0.0f);
    ScaleIn(ScalableContent, kBodyTime, kBodyDelay, Ease::OutBack);
    ScaleIn(Text_1, kTextsTime, kTextsDelay, Ease::BackOutStrong);
    ScaleIn(Text_2, kTextsTime, kTextsDelay, Ease::BackOutStrong);
    for (const auto& button : ButtonsTransforms) ScaleIn(button, kButtonsTime, kButtonsDelay, Ease::OutBack);
    if (AdsController::RewardedAdLoaded()) return;
    GameObject* skip = SkipButton();
    // Must be read before DisableSkipButton, which deactivates the button and would make this
    // false every time.
    const bool offered = skip && skip->activeSelf();  // not when the level cannot be skipped anyway
    DisableSkipButton();
    if (offered && noAdvertNote) noAdvertNote->SetActive(true);
}

// Relies on the order of ButtonsTransforms: another button placed first would be hidden in its
// stead. Null when the list is empty or its first entry is unset.
GameObject* UI_LosePanel::SkipButton() const {
    if (ButtonsTransforms.empty() || !ButtonsTransforms.front()) return nullptr;
    return &ButtonsTransforms.front()->gameObject();
}

void UI_LosePanel::DisableSkipButton() {
    GameObject* skip = SkipButton();
    if (!skip) return;
    if (auto* button = skip->GetComponent<Button>()) button->SetInteractable(false);
    skip->SetActive(false);
}

void UI_LosePanel::skipButtonPressed() {
    EndPanelTweens::PlaySound("snd_button");
    // Drops the handler left by an earlier press, so repeated presses keep one subscription and
    // adHandler_ matches it.
    ClearRewardedHandler();
    // Only the watched event leads to the skip. pressed_ stays false until then, so restart still
    // works if the advert is not watched to the end.
    adHandler_ = AdsController::OnRewardedAdWatched.Add([this] {
        ClearRewardedHandler();
        OnRewaredAdWatched();
    });
    if (!AdsController::IsQuitting())
        if (AdsController* ads = AdsController::instance()) ads->ShowRewardedAd("skip_level");
}

void UI_LosePanel::OnRewaredAdWatched() {
    // The flag is shared with restart, so whichever of the two sets it first wins.
    if (pressed_) return;
    pressed_ = true;
    GameActions::OnSkipLevel.Rise();
}

void UI_LosePanel::restartButtonPressed() {
    if (pressed_) return;
    pressed_ = true;
    EndPanelTweens::PlaySound("snd_button");
    // The restart event is raised from the callback rather than here, which lets the continuation
    // act on the advert request's result first.
    continuation_.Run(*this, GameEndPermissions::RequestAd(false), [this] { OnDiscountPanelClosed(); });
}

void UI_LosePanel::OnDiscountPanelClosed() {
    GameActions::OnRestartLevel.Rise();
}

void UI_LosePanel::OnBackAction() {
    EndPanelTweens::PlaySound("snd_button");
    // Unregistered before the exit starts, so a further back press does not reach a panel that is
    // already leaving.
    StopBackKey();
    AnimateOUT();
}

void UI_LosePanel::AnimateOUT() {
    // Keeps a second call, from the back key or the reflected method, from starting the exit
    // again.
    if (leaving_) return;
    leaving_ = true;
    EndPanelTweens::Leave(gameObject(), ShadowPanel, ScalableContent);
}

void UI_LosePanel::ClearRewardedHandler() {
    // An id of 0 means no subscription, which makes repeated calls harmless.
    if (adHandler_) AdsController::OnRewardedAdWatched.Remove(adHandler_);
    adHandler_ = 0;
}

void UI_LosePanel::StopBackKey() {
    // Both the back action and OnDestroy come through here; the flag makes the second call do
    // nothing.
    if (!registered_) return;
    registered_ = false;
    if (!BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
}

void UI_LosePanel::OnDestroy() {
    StopBackKey();
    continuation_.Cancel();
    ClearRewardedHandler();
}

}  // namespace vk
