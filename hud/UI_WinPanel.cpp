#include "hud/UI_WinPanel.h"

#include "ads/AdsController.h"
#include "ads/GameEndPermissions.h"
#include "audio/AudioController.h"
#include "core/GameActions.h"
#include "menus/CanvasPanelAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_WinPanel);

namespace {
void PlayButtonSound() {
    if (AudioController::IsQuitting()) return;
    if (AudioController* audio = AudioController::instance()) audio->Play("snd_button");
}
}  // namespace

void UI_WinPanel::Reflect(Reflector& r) {
    r.Field("starImages", starImages);
    r.Field("earnedStarSprite", earnedStarSprite);
    r.Field("missedStarSprite", missedStarSprite);
    r.Field("SkipButton", SkipButton);
    r.Method("RestartButtonPressed", [this] { RestartButtonPressed(); });
    r.Method("NextButtonPressed", [this] { NextButtonPressed(); });
    r.Method("RequestThreeStars", [this] { RequestThreeStars(); });
    r.Method("AnimateOUT", [this] { AnimateOUT(); });
}

void UI_WinPanel::Awake() {
    animation_ = Ref<CanvasPanelAnimation>::From(gameObject().GetComponent<CanvasPanelAnimation>());
}

void UI_WinPanel::Initialize(int stars) {
    starsCount = stars;
    for (size_t i = 0; i < starImages.size(); ++i)
        if (Image* star = starImages[i].get())
            star->sprite = static_cast<int>(i) < stars ? earnedStarSprite : missedStarSprite;
    if (!AdsController::RewardedAdLoaded()) DisableSkipButton();
    if (animation_) animation_->FadeIn();
}

void UI_WinPanel::DisableSkipButton() {
    if (!SkipButton) return;
    if (auto* button = SkipButton->GetComponent<Button>()) button->SetInteractable(false);
    SkipButton->SetActive(false);
}

void UI_WinPanel::RequestThreeStars() {
    if (adHandler_) AdsController::OnRewardedAdWatched.Remove(adHandler_);
    adHandler_ = AdsController::OnRewardedAdWatched.Add([this] { RewardAdWatched(); });
    if (AdsController* ads = AdsController::instance()) ads->ShowRewardedAd("get_triple_stars");
}

void UI_WinPanel::RewardAdWatched() {
    if (pressed_) return;
    pressed_ = true;
    Runtime::Current().Destroy(&gameObject());
    GameActions::OnThreeStarsBought.Rise();
}

void UI_WinPanel::RestartButtonPressed() { Continue(true); }

void UI_WinPanel::NextButtonPressed() { Continue(false); }

void UI_WinPanel::Continue(bool restart) {
    if (pressed_) return;
    pressed_ = true;
    PlayButtonSound();
    continuation_.Run(*this, GameEndPermissions::RequestAd(true), [restart] {
        if (restart)
            GameActions::OnRestartLevel.Rise();
        else
            GameActions::OnPlayNext.Rise();
    });
}

void UI_WinPanel::AnimateOUT() {
    if (animation_) {
        animation_->destroyOnHide = true;
        animation_->FadeOut();
    } else {
        Runtime::Current().Destroy(&gameObject());
    }
}

void UI_WinPanel::OnDestroy() {
    continuation_.Cancel();
    if (adHandler_) AdsController::OnRewardedAdWatched.Remove(adHandler_);
    adHandler_ = 0;
}

}  // namespace vk
