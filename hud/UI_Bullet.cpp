/*
 * Gives a shot icon its picture through the Image that Awake finds on the same object.
 */
#include "hud/UI_Bullet.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_Bullet);

void UI_Bullet::Awake() {
    bulletImage = Ref<Image>::From(gameObject().GetComponent<Image>());
}

void UI_Bullet::SetSprite(const std::string& sprite) {
    // Before Awake, or on an object without an Image, this does nothing.
    if (!bulletImage || sprite.empty()) return;
    bulletImage->sprite = sprite;
    bulletImage->SetNativeSize();
}

std::string UI_Bullet::Sprite() const {
    return bulletImage ? bulletImage->sprite : std::string();
}

}  // namespace vk
