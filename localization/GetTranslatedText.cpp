/*
 * Fetches one translated string with the chosen marker handling and passes it to SetText, which
 * writes it into the Text beside it.
 */
#include "localization/GetTranslatedText.h"

#include "localization/LanguageController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(GetTranslatedText);

void GetTranslatedText::Reflect(Reflector& r) {
    r.Field("sectionName", sectionName);
    r.Field("withNewLines", withNewLines);
    // Registers the call under its name, so it can be reached through reflection as well as from
    // code.
    r.Method("SetPanelText", [this] { SetPanelText(); });
}

void GetTranslatedText::SetPanelText() {
    LanguageController* language = LanguageController::instance();
    if (!language) return;
    SetText(withNewLines ? language->GetStringWithNewLines(sectionName)
                         : language->GetStringWithSpaces(sectionName));
}

// Virtual, so a subclass can redirect the text while SetPanelText keeps doing the look-up.
void GetTranslatedText::SetText(const std::string& text) {
    if (Text* label = gameObject().GetComponent<Text>()) label->SetText(text);
}

}  // namespace vk
