#pragma once
// The main menu. For now it offers Play: the last unlocked standard level, with the world intro
// first when that world is entered for the first time.
#include <string>

#include "core/GameMode.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace vk {

class MainMenuController : public Component {
    VK_COMPONENT(MainMenuController)
public:
    // Kept across scene loads for the life of the process.
    static inline thread_local bool hasToOpenPicker = false;
    static inline thread_local GameMode lastPlayedMode = GameMode::Non;

    std::string worldBeginPrefab;  // template of the world intro

    // Each time the menu opens: the consent check that starts the adverts.
    void Awake() override;
    void OnPlayButtonPressed();
    void OnLevelsButtonPressed();
    void Reflect(Reflector& r) override;

private:
    Routine WorldIntroThenPlay(int worldId);
    bool starting_ = false;
};

}  // namespace vk
