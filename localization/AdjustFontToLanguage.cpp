/*
 * Picks a font name by the device language once, on Awake, and hands it to the Text on the same
 * object. The names are reflected fields, so data can replace the defaults, and FontFor only maps
 * a language to one of them.
 */
#include "localization/AdjustFontToLanguage.h"

#include "localization/GameLanguage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace vk {

VK_REGISTER_COMPONENT(AdjustFontToLanguage);

void AdjustFontToLanguage::Reflect(Reflector& r) {
    r.Field("englishFont", englishFont);
    r.Field("chineseFont", chineseFont);
    r.Field("russianFont", russianFont);
    r.Field("japaneseFont", japaneseFont);
}

// Returns a pointer into this component, valid only as long as the component lives.
const std::string* AdjustFontToLanguage::FontFor(SystemLanguage language) const {
    switch (language) {
        case SystemLanguage::English:
        case SystemLanguage::French:
        case SystemLanguage::German:
        case SystemLanguage::Polish:
        case SystemLanguage::Portuguese:
        case SystemLanguage::Spanish:
            return &englishFont;
        case SystemLanguage::Japanese:
            return &japaneseFont;
        case SystemLanguage::Russian:
            return &russianFont;
        case SystemLanguage::Chinese:
            return &chineseFont;
        default:
            return nullptr;
    }
}

void AdjustFontToLanguage::Awake() {
    Text* label = gameObject().GetComponent<Text>();
    if (!label) return;
    // The resolved language is already folded onto the supported nine, so both Chinese variants
    // arrive here as Chinese.
    const std::string* font = FontFor(GameLanguage::GetSystemLanguageForDevice());
    if (font && !font->empty()) label->SetFont(*font);
}

}  // namespace vk
