/*
 * Builds the shot row under the HUD and turns button presses into game events. Awake and outside
 * callers both go through Bullets, so whichever comes first creates the row. Restart and exit
 * share the leaving_ flag, which nothing here clears: the first press of either button wins and
 * the controller raises one of the two events.
 */
#include "hud/GameRoomUIController.h"

#include "ads/AdsController.h"
#include "audio/AudioController.h"
#include "core/GameActions.h"
#include "hud/GameRoomUINotchAdjustment.h"
#include "hud/UI_BulletsList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(GameRoomUIController);

namespace {
void PlayButtonSound() {
    if (AudioController::IsQuitting()) return;
    if (AudioController* audio = AudioController::instance()) audio->Play("snd_button");
}
}  // namespace

void GameRoomUIController::Reflect(Reflector& r) {
    r.Field("bulletsUI", bulletsUI);
    r.Field("exitButton", exitButton);
    r.Field("restartButton", restartButton);
    r.Method("OnRestart", [this] { OnRestart(); });
    r.Method("OnBackToMainMenu", [this] { OnBackToMainMenu(); });
}

void GameRoomUIController::Awake() {
    Bullets();
}

UI_BulletsList* GameRoomUIController::Bullets() {
    if (!rowCreated_ && !bulletsUI.empty()) {
        // Set before the template is built, so a call to Bullets made while the row is being built
        // does not start a second one. A template that fails is not tried again, and later calls
        // return null.
        rowCreated_ = true;
        if (GameObject* row = Templates::Instantiate(bulletsUI, &transform())) {
            bullets_ = Ref<UI_BulletsList>::From(row->GetComponentInChildren<UI_BulletsList>(true));
            if (auto* notch = gameObject().GetComponent<GameRoomUINotchAdjustment>())
                notch->AdjustGameRoomToNotch(row->GetComponent<RectTransform>());
        }
    }
    return bullets_.get();
}

void GameRoomUIController::OnRestart() {
    if (leaving_) return;
    leaving_ = true;
    // An empty askRestartAd is allowed and gives a default result. The flag above is already set,
    // so a press that arrives during the question is ignored.
    const GameEndPermissions::AdsResult ad = askRestartAd ? askRestartAd() : GameEndPermissions::AdsResult{};
    PlayButtonSound();
    if (ad.AdDisplayed())
        StartRoutine(RestartAfterAd());
    else
        GameActions::OnRestartLevel.Rise();
}

Routine GameRoomUIController::RestartAfterAd() {
    // The routine runs on this component, and the restart event is raised only after the wait.
    co_await Wait::Seconds(AdsController::AD_DELAY);
    DelayLevelRestart();
}

void GameRoomUIController::DelayLevelRestart() {
    GameActions::OnRestartLevel.Rise();
}

void GameRoomUIController::OnBackToMainMenu() {
    if (leaving_) return;
    leaving_ = true;
    PlayButtonSound();
    GameActions::OnBackToMenu.Rise();
}

}  // namespace vk
