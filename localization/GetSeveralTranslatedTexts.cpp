/*
 * On Start, looks up each id in order, turns its "#" markers into line breaks and writes the
 * joined result into the Text in one go.
 */
#include "localization/GetSeveralTranslatedTexts.h"

#include "localization/LanguageController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(GetSeveralTranslatedTexts);

void GetSeveralTranslatedTexts::Reflect(Reflector& r) {
    r.Field("sectionNames", sectionNames);
    r.Field("breakLines", breakLines);
}

void GetSeveralTranslatedTexts::Start() {
    LanguageController* language = LanguageController::instance();
    if (!language) return;
    std::string joined;
    for (size_t i = 0; i < sectionNames.size(); ++i) {
        // Skipping index 0 keeps a break off the front: "A" and "B" give "A\nB", or "AB" without
        // breakLines.
        if (i > 0 && breakLines) joined += '\n';
        joined += language->GetStringWithNewLines(sectionNames[i]);
    }
    if (Text* label = gameObject().GetComponent<Text>()) label->SetText(joined);
}

}  // namespace vk
