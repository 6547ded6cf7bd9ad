/*
 * Turns a lose reason or a star count into a template path, builds the template and hands back the
 * panel component inside it. The three Create methods all go through Make, so each can return null
 * and callers must check.
 */
#include "hud/EndPanelsFactory.h"

#include "hud/UI_LosePanel.h"
#include "hud/UI_WinPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Templates.h"

namespace vk {

VK_REGISTER_COMPONENT(EndPanelsFactory);

namespace {
template <class T>
T* Make(const std::string& path) {
    // An empty path is a template left unset in scene data and gives null without a log line. An
    // object that lacks the panel component is logged as an error here.
    if (path.empty()) return nullptr;
    GameObject* obj = Templates::Instantiate(path);
    if (!obj) return nullptr;
    T* panel = obj->GetComponentInChildren<T>(true);
    if (!panel) Log::Error(path + " has no " + T::kTypeName);
    return panel;
}
// GetLosePanel returns a reference, so its empty answer needs a string that outlives the call; a
// temporary would dangle.
const std::string kNone;
}  // namespace

void EndPanelsFactory::Reflect(Reflector& r) {
    r.Field("losePanelNoAmmo", losePanelNoAmmo);
    r.Field("losePanelHostageDead", losePanelHostageDead);
    r.Field("winPanel_stars1", winPanel_stars1);
    r.Field("winPanel_stars2", winPanel_stars2);
    r.Field("winPanel_stars3", winPanel_stars3);
    r.Field("winPanel_BonusLevel", winPanel_BonusLevel);
}

const std::string& EndPanelsFactory::GetLosePanel(LoseType type) const {
    switch (type) {
        case LoseType::NoAmmo:
            return losePanelNoAmmo;
        case LoseType::HostageDead:
            return losePanelHostageDead;
    }
    // Reached for a reason without a template. The empty path then makes CreateLosePanel return
    // null through Make.
    return kNone;
}

UI_LosePanel* EndPanelsFactory::CreateLosePanel(LoseType type, bool /*enableReviveButton*/,
                                                bool showSkipLevel) {
    UI_LosePanel* panel = Make<UI_LosePanel>(GetLosePanel(type));
    if (panel) {
        // Set only once the template is built, so code that runs during instantiation cannot rely
        // on it.
        panel->loseType = type;
        if (!showSkipLevel) panel->DisableSkipButton();
    }
    return panel;
}

UI_WinPanel* EndPanelsFactory::CreateWinPanel(int stars) {
    switch (stars) {
        case 0:
        case 1:
            return Make<UI_WinPanel>(winPanel_stars1);
        case 2:
            return Make<UI_WinPanel>(winPanel_stars2);
        case 3:
            return Make<UI_WinPanel>(winPanel_stars3);
        default:
            return nullptr;
    }
}

UI_WinPanel* EndPanelsFactory::CreateWinBonusPanel(int /*coins*/) {
    return Make<UI_WinPanel>(winPanel_BonusLevel);
}

}  // namespace vk
