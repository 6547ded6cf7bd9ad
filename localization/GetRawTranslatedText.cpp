/*
 * On Awake, looks up sectionName through the LanguageController and writes the unaltered result
 * into the Text beside it.
 */
#include "localization/GetRawTranslatedText.h"

#include "localization/LanguageController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(GetRawTranslatedText);

void GetRawTranslatedText::Reflect(Reflector& r) {
    r.Field("sectionName", sectionName);
}

void GetRawTranslatedText::Awake() {
    LanguageController* language = LanguageController::instance();
    // Without a controller the label keeps the text it already had.
    if (!language) return;
    if (Text* label = gameObject().GetComponent<Text>()) label->SetText(language->GetString(sectionName));
}

}  // namespace vk
