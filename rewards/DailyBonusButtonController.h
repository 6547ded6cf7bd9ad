#pragma once
// A daily bonus panel button: grows in from nothing, shrinks away, and shows whether it can be
// pressed by its sprite and its label's colour.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace vk {

class Button;
class Image;
class RectTransform;
class Text;

class DailyBonusButtonController : public Component {
    VK_COMPONENT(DailyBonusButtonController)
public:
    static constexpr float kAppearTime = 0.3f;
    static constexpr float kDisappearTime = 0.2f;

    std::string defaultButtonSprite;
    std::string lockedButtonSprite;
    Color enabledButtonColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color disabledButtonColor{0.75f, 0.75f, 0.8f, 1.0f};
    Ref<Image> buttonImage;  // optional
    Ref<Text> buttonText;    // optional
    Ref<Button> buttonComponent;
    Ref<RectTransform> rectTransform;

    void Awake() override;
    void Reflect(Reflector& r) override;

    void SetButtonAction(std::function<void()> action);
    void EnableButtonInteraction();
    void DisableButtonInteraction();
    void AppearButton();
    void DisappearButton();
    // Grown in (or growing) and pressable.
    bool Shown() const { return shown_; }
    bool Interactable() const;
    // What a press does, for the back key.
    void Press();

private:
    std::function<void()> action_;
    bool shown_ = false;
};

}  // namespace vk
