#pragma once
// A button anywhere that opens the options panel from its template.
#include <string>

#include "platform/core/Component.h"

namespace vk {

class UI_OptionsButton : public Component {
    VK_COMPONENT(UI_OptionsButton)
public:
    std::string optionsPanelPrefab;

    // Nothing without a template.
    void OpenOptionsPanel();
    void Reflect(Reflector& r) override;
};

}  // namespace vk
