#pragma once
// A tutorial panel shown instead of the level-information panel on the levels that teach
// something: a shade fades in behind a panel that slides up from below the screen; OK slides it out
// through the top and removes the tutorial's object, which is what the level controller waits for
// before it turns input on.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Image;
class RectTransform;

class TutorialController : public Component {
    VK_COMPONENT(TutorialController)
public:
    static constexpr float kShadeAlpha = 0.8f;
    static constexpr float kPanelOffset = 2000.0f;  // below the screen before, above it after
    static constexpr float kShadeInTime = 0.3f;
    static constexpr float kPanelInTime = 0.4f;
    static constexpr float kOutTime = 0.3f;

    Ref<Image> backgroundImage;
    Ref<RectTransform> tutorialPanel;

    void Awake() override;
    void OnOkButtonPressed();
    void Reflect(Reflector& r) override;

private:
    void SetShadeAlpha(float alpha);
    void SetPanelY(float y);
    bool closing_ = false;
};

}  // namespace vk
