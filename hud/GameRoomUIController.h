#pragma once
// The game room's heads-up display: the shot row and the exit and restart buttons. The buttons only
// raise channels; the level controller decides.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class UI_BulletsList;

class GameRoomUIController : public Component {
    VK_COMPONENT(GameRoomUIController)
public:
    std::string bulletsUI = "Prefabs/UI/BulletsList";  // the shot row template
    Ref<GameObject> exitButton;
    Ref<GameObject> restartButton;

    // Made on first use, so a controller waking before the HUD still finds it.
    UI_BulletsList* Bullets();

    void Awake() override;
    void OnRestart();
    void OnBackToMainMenu();
    void DelayLevelRestart();
    void Reflect(Reflector& r) override;

private:
    Ref<UI_BulletsList> bullets_;
    bool rowCreated_ = false;
};

}  // namespace vk
