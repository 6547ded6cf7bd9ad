#pragma once
// One heart of the lives row. Using it hides its coloured picture, leaving the grey one behind it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Image;

class UI_Heart : public Component {
    VK_COMPONENT(UI_Heart)
public:
    Ref<Image> heartImage;  // the coloured picture; scene data

    bool used = false;

    void UseHeart();
    void Reflect(Reflector& r) override;
};

}  // namespace vk
