#pragma once
// A panel that unfolds from FoldedPanelSize to UnfoldedPanelSize and back, in real time, with a
// little overshoot. Unfolding starts only from fully folded; folding from anywhere short of it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenCore.h"

namespace vk {

class RectTransform;

class UI_FoldoutPanel : public Component {
    VK_COMPONENT(UI_FoldoutPanel)
public:
    Vector2 UnfoldedPanelSize{0.0f, 0.0f};
    Vector2 FoldedPanelSize{0.0f, 0.0f};
    float animationTime = 0.3f;
    Ref<RectTransform> foldRectTransform;
    float foldProgress = 0.0f;  // 0 folded .. 1 unfolded

    bool IsUnfolded() const { return foldProgress == 1.0f; }

    void Start() override { SetFold(0.0f); }
    void Reflect(Reflector& r) override;

    void UnfoldPanel();
    void FoldPanel();
    // Sizes the rectangle between folded and unfolded at p, unclamped (an overshoot shows).
    void SetFold(float p);

private:
    void AnimateTo(float target);
    TweenId running_ = 0;
};

}  // namespace vk
