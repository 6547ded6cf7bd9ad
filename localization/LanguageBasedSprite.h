#pragma once
// Swaps a picture by the device's language (a logo with lettering, say) on its first frame: the
// first entry of sprites for that language, else sprite_default; the image takes the picture's
// native size. Follows the device language, not a forced one.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SystemLanguage.h"

namespace vk {

class Image;

// One picture for one language; Sprite is a sprite name ("" = not set).
struct LanguageBoundSprite {
    std::string Sprite;
    SystemLanguage GameLanguage = SystemLanguage::English;

    void Reflect(Reflector& r);
};

class LanguageBasedSprite : public Component {
    VK_COMPONENT(LanguageBasedSprite)
public:
    Ref<Image> image;
    std::string sprite_default;
    std::vector<LanguageBoundSprite> sprites;

    void Start() override;
    void Reflect(Reflector& r) override;

    // The picture for a language by the rule above.
    std::string SpriteFor(SystemLanguage language) const;
};

}  // namespace vk
