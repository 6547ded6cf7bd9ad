#pragma once
// Sets the font of the Text on its object by the device's language when the object is created:
// englishFont for the Latin-script languages, and a font of their own for Chinese, Japanese and
// Russian. Follows the device language, not a forced one. Fonts are FontSet names; every font keeps
// the usual fallback faces behind it, so a glyph it lacks still draws. An empty field leaves the
// Text's font as it is.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SystemLanguage.h"

namespace vk {

class AdjustFontToLanguage : public Component {
    VK_COMPONENT(AdjustFontToLanguage)
public:
    std::string englishFont = "DejaVuSans";
    std::string chineseFont = "DroidSansFallback";
    // Russian words run long; the condensed face keeps them inside buttons and banners.
    std::string russianFont = "DejaVuSansCondensed";
    std::string japaneseFont = "DroidSansFallback";

    void Awake() override;
    void Reflect(Reflector& r) override;

    // The field for a language; null for a language none of them serves.
    const std::string* FontFor(SystemLanguage language) const;
};

}  // namespace vk
