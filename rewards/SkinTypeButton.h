#pragma once
// A tab of the skins menu (bodies or guns). The open tab stands 50 units higher, in front of the
// others and cannot be pressed again.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "profile/SkinKeyValuePair.h"

namespace vk {

class Button;
class Image;
class RectTransform;
class SkinsMenu;

class SkinTypeButton : public Component {
    VK_COMPONENT(SkinTypeButton)
public:
    static constexpr float kRaise = 50.0f, kSlideTime = 0.5f;

    Ref<SkinsMenu> skinsMenu;
    SkinPartType skinType = SkinPartType::Body;
    std::string backgroundActive, backgroundInactive;
    Ref<Image> backgroundImage;
    Vector2 deactivatedPosition{0.0f, 0.0f};
    Vector2 activatedPosition{0.0f, 0.0f};
    bool previousState = false;
    Ref<Button> button;
    Ref<RectTransform> rectTransform;

    void Awake() override;
    void ButtonPressed();
    void SetActiveState(bool pressed);

    void Reflect(Reflector& r) override;
};

}  // namespace vk
