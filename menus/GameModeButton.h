#pragma once
// A main-menu button that opens one game mode's level picker. The mode opens by stars: until then
// the button shows the stars it needs; once open, the stars won in the mode. The first time the
// menu sees the mode open, the button bursts a moment after the menu appears.
#include "core/GameMode.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace vk {

class Button;
class MainMenuController;
class RectTransform;

class GameModeButton : public Component {
    VK_COMPONENT(GameModeButton)
public:
    static constexpr double kBurstDelay = 1.0;  // seconds

    bool commingSoon = false;
    GameMode gameMode = GameMode::Non;
    Ref<RectTransform> SoonImage;
    Ref<RectTransform> StarsCounter;   // holds a text child
    Ref<RectTransform> StarsRequired;  // holds a text child
    Ref<GameObject> explosionParticles;
    Ref<Button> modeButton;
    Ref<MainMenuController> mainMenu;

    void Awake() override;
    void Start() override;
    void SetUnlocked(bool unlock, bool withExplosion);
    void SetCommingSoon();
    void GameModeButtonPressed();
    void Reflect(Reflector& r) override;

private:
    void ShowLook(bool unlocked);
    Routine Burst();
};

}  // namespace vk
