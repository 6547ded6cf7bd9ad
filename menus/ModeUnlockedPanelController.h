#pragma once
// The panel that tells the player, after a win, that the stars have just opened a game mode. Its
// button takes the player to the main menu, where the mode's button bursts open; closing it lets
// the level go on to its win panel.
#include "core/GameMode.h"
#include "menus/IBackAction.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class CanvasPanelAnimation;

class ModeUnlockedPanelController : public Component, public IBackAction {
    VK_COMPONENT(ModeUnlockedPanelController)
public:
    Ref<CanvasPanelAnimation> panelAnimation;
    GameMode ModeUnlocked = GameMode::Non;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnGoToModeButtonPressed();
    // Closes the panel, once it is fully shown.
    void OnBackAction() override;
    void Reflect(Reflector& r) override;
};

}  // namespace vk
