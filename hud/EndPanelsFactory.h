#pragma once
// Makes the end-of-level panels from the templates set in scene data.
#include <string>

#include "core/LoseType.h"
#include "platform/core/Component.h"

namespace vk {

class UI_LosePanel;
class UI_WinPanel;

class EndPanelsFactory : public Component {
    VK_COMPONENT(EndPanelsFactory)
public:
    using LoseType = vk::LoseType;

    std::string losePanelNoAmmo;
    std::string losePanelHostageDead;
    std::string winPanel_stars1;
    std::string winPanel_stars2;
    std::string winPanel_stars3;
    std::string winPanel_BonusLevel;

    // Null for another type or a missing template. Without a skip the panel's skip button is hidden.
    UI_LosePanel* CreateLosePanel(LoseType type, bool enableReviveButton, bool showSkipLevel);
    const std::string& GetLosePanel(LoseType type) const;
    // 0 or 1 star share the one-star template; null for anything but 0 to 3.
    UI_WinPanel* CreateWinPanel(int stars);
    UI_WinPanel* CreateWinBonusPanel(int coins);

    void Reflect(Reflector& r) override;
};

}  // namespace vk
