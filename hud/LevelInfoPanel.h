#pragma once
// The panel before a level attempt: the level's number inside its world and a picture of its
// ammunition. An ordinary level's panel dismisses itself once it is in; the bonus variant stays
// until OK. It removes its own object; the level controller waits for that.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vk {

class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;

class LevelInfoPanel : public Component {
    VK_COMPONENT(LevelInfoPanel)
public:
    // Absolute id of the level whose panel was shown last; -1 until the first.
    static inline thread_local int lastLevelID = -1;

    bool isBonus = false;
    Ref<Text> levelNumberText;
    Ref<Image> ammoInfoImage;
    Ref<GameObject> StandardElements;
    Ref<GameObject> BonusElements;
    Ref<Button> OKButton;
    Ref<CanvasGroup> ShadowPanel;
    Ref<RectTransform> scalableContent;
    float finalPanelHeight = 0.0f;
    float backgroundFadeInTime = 0.4f, backgroundFadeInDelay = 0.0f;
    float backgroundFadeOutTime = 0.4f, backgroundFadeOutDelay = 0.4f;
    float scaleInTime = 0.5f, scaleInDelay = 0.1f;
    float scaleOutTime = 0.5f, scaleOutDelay = 0.5f;
    float slideInTime = 0.5f, slideInDelay = 0.0f;
    float slideOutTime = 0.5f, slideOutDelay = 0.4f;

    void Awake() override;
    void Initialize(bool bonus, const std::string& infoSprite);
    void AnimateIN();
    void AnimateOUT();
    void OnOKButtonPressed();
    // "LEVEL: {0}" in the player's language with the number filled in.
    static std::string LevelNumberText(int levelId);
    void Reflect(Reflector& r) override;

private:
    bool out_ = false;
};

}  // namespace vk
