#pragma once
// One star of the win panel: it grows in with the panel and, when earned, turns from its own dim
// colour to full colour with its sound.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Image;
class RectTransform;

class WinPanelStar : public Component {
    VK_COMPONENT(WinPanelStar)
public:
    Ref<RectTransform> starRect;  // its own rectangle; scale 0 until it grows in
    Ref<Image> starIMG;
    std::string starSound;

    void Awake() override;
    // Grows in after `delay`; an earned star then lights up.
    void Show(float time, float delay, bool earned);

    void Reflect(Reflector& r) override;
};

}  // namespace vk
