/*
 * On Start, chooses a sprite name by the device language, assigns it to the referenced image and
 * resizes that image.
 */
#include "localization/LanguageBasedSprite.h"

#include "localization/GameLanguage.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace vk {

VK_REGISTER_COMPONENT(LanguageBasedSprite);

void LanguageBoundSprite::Reflect(Reflector& r) {
    r.Field("Sprite", Sprite);
    r.Field("GameLanguage", GameLanguage);
}

void LanguageBasedSprite::Reflect(Reflector& r) {
    r.Field("image", image);
    r.Field("sprite_default", sprite_default);
    r.Field("sprites", sprites);
}

std::string LanguageBasedSprite::SpriteFor(SystemLanguage language) const {
    for (const LanguageBoundSprite& bound : sprites) {
        // The first entry for the language decides: if its Sprite is empty the default is used,
        // and later entries for the same language are not tried.
        if (bound.GameLanguage != language) continue;
        return bound.Sprite.empty() ? sprite_default : bound.Sprite;
    }
    return sprite_default;
}

void LanguageBasedSprite::Start() {
    Image* target = image.get();
    if (!target) return;
    target->sprite = SpriteFor(GameLanguage::GetSystemLanguageForDevice());
    // Comes after the assignment because the native size depends on the sprite.
    target->SetNativeSize();
}

}  // namespace vk
