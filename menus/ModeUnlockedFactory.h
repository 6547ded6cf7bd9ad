#pragma once
// Announces, after a win, that the level's stars have just opened the rocket mode. The panels come
// from scene data; with none listed nothing is announced.
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "platform/core/Component.h"

namespace vk {

struct ModeUnlockedPanel {
    GameMode mode = GameMode::Non;
    std::string panelPrefab;  // template path
    void Reflect(Reflector& r);
};

class ModeUnlockedFactory : public Component {
    VK_COMPONENT(ModeUnlockedFactory)
public:
    std::vector<ModeUnlockedPanel> panels;

    // The announcement panel's object when the stars crossed the rocket mode's threshold, else null.
    GameObject* SpawnPanelIfGameModeUnlocked(int initialStars, int starsGained);
    GameObject* SpawnPanel(GameMode mode);
    void Reflect(Reflector& r) override;
};

}  // namespace vk
