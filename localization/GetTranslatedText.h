#pragma once
// Puts a translated string into the Text on its object when the object is created. Screens that
// change sectionName at run time (a world's name in the level picker) call SetPanelText again.
// withNewLines turns "#" into line breaks; without it "^" turns into spaces instead.
#include <string>

#include "platform/core/Component.h"

namespace vk {

class GetTranslatedText : public Component {
    VK_COMPONENT(GetTranslatedText)
public:
    std::string sectionName;
    bool withNewLines = true;

    void Awake() override { SetPanelText(); }
    void Reflect(Reflector& r) override;

    // Fetches sectionName again and writes it; does nothing while no LanguageController exists.
    void SetPanelText();
    // Writes into the Text on the same object (none: nothing happens).
    virtual void SetText(const std::string& text);
};

}  // namespace vk
