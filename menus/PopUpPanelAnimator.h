#pragma once
// The loot-box style pop-up: the shade fades in, the panel springs from panelStartingPos to where
// the template put it, its content unrolls to its designed height and the exit button pops in
// last. DisappearPopUp plays it backwards and destroys the object 0.7 s later.
// Call SetStartingValues once, before the first AppearPopUp. The exit button is optional.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vk {

class CanvasGroup;
class RectTransform;

class PopUpPanelAnimator : public Component {
    VK_COMPONENT(PopUpPanelAnimator)
public:
    static constexpr float kDestroyDelay = 0.7f;

    Ref<RectTransform> exitButtonTransform;
    Ref<RectTransform> panelTransform;
    Ref<RectTransform> panelContentTransform;
    Ref<RectTransform> backgroundTransform;
    Ref<CanvasGroup> backgroundCanvasGroup;
    Ref<CanvasGroup> exitButtonCanvasGroup;
    Vector2 panelStartingPos{0.0f, 0.0f};
    Vector2 panelFinishingPos{0.0f, 0.0f};
    float panelContentStartingHeight = 0.0f;
    float panelContentFinishingHeight = 0.0f;

    void Reflect(Reflector& r) override;

    void SetStartingValues();
    void AppearPopUp();
    void DisappearPopUp();

private:
    float ShadowAlpha() const;
    void SetShadowAlpha(float alpha);
    Vector2 PanelPosition() const;
    void SetPanelPosition(Vector2 position);
    float ContentHeight() const;
    void SetContentHeight(float height);
    void SetExitButton(float v);
};

}  // namespace vk
