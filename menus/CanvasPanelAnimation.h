#pragma once
// Shows and hides a panel by one progress value, 0 hidden to 1 shown: the panel's group fades
// (and passes its alpha to every group below it), the content slides from its hidden to its
// visible position and grows from minimalAnimationScale to maximalAnimationScale. The panel takes
// input only when fully shown. The canvas is switched off while hidden, unless the panel destroys
// itself on hide (it then stays on to the end).
//
//   panel->OnPanelHide.Register(this, "closed", [this] { ... });
//   panel->FadeOut();   // OnPanelHide, then the object goes when destroyOnHide
#include <vector>

#include "core/Subject.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace vk {

class Canvas;
class CanvasGroup;
class RectTransform;

class CanvasPanelAnimation : public Component {
    VK_COMPONENT(CanvasPanelAnimation)
public:
    Observable::Subject<> OnPanelShow;
    Observable::Subject<> OnPanelHide;

    float animationProgress = 0.0f;
    Ref<RectTransform> content;
    Ref<CanvasGroup> canvasGroup;                // the object's own, found when created
    std::vector<Ref<CanvasGroup>> childsGroups;  // every group below it, found when created
    Ref<Canvas> canvas;                          // the object's own

    Vector2 visibleAnchoredPosition{0.0f, 0.0f};
    Vector2 hidedAnchoredPosition{0.0f, 0.0f};
    Ease fadeInEaseType = Ease::Linear;
    Ease fadeOutEaseType = Ease::Linear;
    bool visibleOnStart = false;
    bool destroyOnHide = false;
    float animationTime = 0.35f;
    float delay = 0.1f;
    float alphaAnimationScale = 1.0f;
    float minimalAnimationScale = 0.7f;
    float maximalAnimationScale = 1.0f;
    bool ignoreTimeScale = false;

    bool Interactable() const;
    void SetInteractable(bool value);
    bool Visible() const { return animationProgress > 0.0f; }

    void Awake() override;
    void Reflect(Reflector& r) override;

    void FadeIn();
    void FadeOut();
    void SetAnimationProgress(float p);
    // The end of FadeOut: OnPanelHide, then the object is destroyed when destroyOnHide.
    void OnPanelHided();

private:
    void AnimateTo(float target, Ease ease, bool hiding);
};

}  // namespace vk
