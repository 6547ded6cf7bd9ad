#pragma once
// One shot icon of the HUD's row.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Image;

class UI_Bullet : public Component {
    VK_COMPONENT(UI_Bullet)
public:
    Ref<Image> bulletImage;  // taken from its own object at creation

    void Awake() override;
    // Shows the picture at its native size; an empty name keeps the template's picture.
    void SetSprite(const std::string& sprite);
    std::string Sprite() const;
};

}  // namespace vk
