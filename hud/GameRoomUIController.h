#pragma once
// The game room's heads-up display: the shot row and the exit and restart buttons. The buttons only
// raise channels; the level controller decides. The restart button first gives the end-of-level
// advert policy its turn: after an interstitial the restart waits AdsController::AD_DELAY so the
// advert covers the reload.
#include <functional>
#include <string>

#include "ads/GameEndPermissions.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class Button;
class UI_BulletsList;

class GameRoomUIController : public Component {
    VK_COMPONENT(GameRoomUIController)
public:
    std::string bulletsUI = "Prefabs/UI/BulletsList";  // the shot row template, copied under the HUD
    Ref<Button> exitButton;
    Ref<Button> restartButton;

    // Who is asked before a restart; the policy itself unless a test puts in its own answer.
    std::function<GameEndPermissions::AdsResult()> askRestartAd = &GameEndPermissions::ShowRestartAd;

    Button* ExitButton() const { return exitButton.get(); }
    Button* RestartButton() const { return restartButton.get(); }
    // Made on first use, so a controller waking before the HUD still finds it.
    UI_BulletsList* Bullets();

    void Awake() override;
    void OnRestart();
    void OnBackToMainMenu();
    void DelayLevelRestart();
    void Reflect(Reflector& r) override;

private:
    Routine RestartAfterAd();

    Ref<UI_BulletsList> bullets_;
    bool rowCreated_ = false;
    bool leaving_ = false;  // a restart or exit is under way; later presses would only repeat it
};

}  // namespace vk
