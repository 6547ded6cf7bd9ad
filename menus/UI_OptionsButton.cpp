/*
 * Hands the configured template name to OptionsPanelController when the reflected method
 * OpenOptionsPanel is called, and keeps no track of the panel it opens.
 */
#include "menus/UI_OptionsButton.h"

#include "menus/OptionsPanelController.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_OptionsButton);

void UI_OptionsButton::Reflect(Reflector& r) {
    r.Field("optionsPanelPrefab", optionsPanelPrefab);
    r.Method("OpenOptionsPanel", [this] { OpenOptionsPanel(); });
}

void UI_OptionsButton::OpenOptionsPanel() {
    if (!optionsPanelPrefab.empty()) OptionsPanelController::Open(optionsPanelPrefab);
}

}  // namespace vk
