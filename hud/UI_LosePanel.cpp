#include "hud/UI_LosePanel.h"

#include "ads/AdsController.h"
#include "ads/GameEndPermissions.h"
#include "audio/AudioController.h"
#include "core/GameActions.h"
#include "menus/BackManager.h"
#include "menus/CanvasPanelAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_LosePanel);

namespace {
void PlayButtonSound() {
    if (AudioController::IsQuitting()) return;
    if (AudioController* audio = AudioController::instance()) audio->Play("snd_button");
}
}  // namespace

void UI_LosePanel::Reflect(Reflector& r) {
    r.Field("skipButton", skipButton);
    r.Method("restartButtonPressed", [this] { restartButtonPressed(); });
    r.Method("skipButtonPressed", [this] { skipButtonPressed(); });
    r.Method("OnBackAction", [this] { OnBackAction(); });
    r.Method("AnimateOUT", [this] { AnimateOUT(); });
}

void UI_LosePanel::Awake() {
    animation_ = Ref<CanvasPanelAnimation>::From(gameObject().GetComponent<CanvasPanelAnimation>());
    if (!BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) {
            back->RegisterObject(this);
            registered_ = true;
        }
}

void UI_LosePanel::Initialize() {
    if (!AdsController::RewardedAdLoaded()) DisableSkipButton();
    if (animation_) animation_->FadeIn();
}

void UI_LosePanel::DisableSkipButton() {
    if (!skipButton) return;
    if (auto* button = skipButton->GetComponent<Button>()) button->SetInteractable(false);
    skipButton->SetActive(false);
}

void UI_LosePanel::skipButtonPressed() {
    PlayButtonSound();
    if (adHandler_) AdsController::OnRewardedAdWatched.Remove(adHandler_);
    adHandler_ = AdsController::OnRewardedAdWatched.Add([this] { OnRewaredAdWatched(); });
    if (AdsController* ads = AdsController::instance()) ads->ShowRewardedAd("skip_level");
}

void UI_LosePanel::OnRewaredAdWatched() {
    if (pressed_) return;
    pressed_ = true;
    GameActions::OnSkipLevel.Rise();
}

void UI_LosePanel::restartButtonPressed() {
    if (pressed_) return;
    pressed_ = true;
    PlayButtonSound();
    continuation_.Run(*this, GameEndPermissions::RequestAd(false), [] { GameActions::OnRestartLevel.Rise(); });
}

void UI_LosePanel::OnBackAction() {
    PlayButtonSound();
    StopBackKey();
    AnimateOUT();
}

void UI_LosePanel::AnimateOUT() {
    if (animation_) {
        animation_->destroyOnHide = true;
        animation_->FadeOut();
    } else {
        Runtime::Current().Destroy(&gameObject());
    }
}

void UI_LosePanel::StopBackKey() {
    if (!registered_) return;
    registered_ = false;
    if (!BackManager::IsQuitting())
        if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
}

void UI_LosePanel::OnDestroy() {
    StopBackKey();
    continuation_.Cancel();
    if (adHandler_) AdsController::OnRewardedAdWatched.Remove(adHandler_);
    adHandler_ = 0;
}

}  // namespace vk
