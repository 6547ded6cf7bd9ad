/*
 * Drives a panel's look from a single progress value. FadeIn and FadeOut both go through
 * AnimateTo, whose tween feeds SetAnimationProgress, the one place that writes alpha, position,
 * scale and the canvas switch. Awake must find the groups and the canvas before it applies the
 * first progress. Reaching exactly 1 raises OnPanelShow, while OnPanelHide comes from the end of a
 * FadeOut tween and not from progress 0.
 */
#include "menus/CanvasPanelAnimation.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(CanvasPanelAnimation);

void CanvasPanelAnimation::Reflect(Reflector& r) {
    r.Field("content", content);
    r.Field("visibleAnchoredPosition", visibleAnchoredPosition);
    r.Field("hidedAnchoredPosition", hidedAnchoredPosition);
    r.Field("fadeInEaseType", fadeInEaseType);
    r.Field("fadeOutEaseType", fadeOutEaseType);
    r.Field("visibleOnStart", visibleOnStart);
    r.Field("destroyOnHide", destroyOnHide);
    r.Field("animationTime", animationTime);
    r.Field("delay", delay);
    r.Field("alphaAnimationScale", alphaAnimationScale);
    r.Field("minimalAnimationScale", minimalAnimationScale);
    r.Field("maximalAnimationScale", maximalAnimationScale);
    r.Field("ignoreTimeScale", ignoreTimeScale);
    r.Method("FadeIn", [this] { FadeIn(); });
    r.Method("FadeOut", [this] { FadeOut(); });
    r.Method("SetAnimationProgress", [this](const EventArg& a) { SetAnimationProgress(a.AsFloat()); });
}

void CanvasPanelAnimation::Awake() {
    GameObject& self = gameObject();
    canvasGroup = Ref<CanvasGroup>::From(self.GetComponent<CanvasGroup>());
    childsGroups.clear();
    // The own group is left out because it gets its alpha directly. The list is built once here,
    // so groups added below the panel later do not follow its fade.
    for (CanvasGroup* group : self.GetComponentsInChildren<CanvasGroup>(true))
        if (group != canvasGroup.get()) childsGroups.push_back(Ref<CanvasGroup>::From(group));
    canvas = Ref<Canvas>::From(self.GetComponent<Canvas>());
    // With visibleOnStart this already raises OnPanelShow, before anyone who registers after Awake
    // can hear it.
    SetAnimationProgress(visibleOnStart ? 1.0f : 0.0f);
}

bool CanvasPanelAnimation::Interactable() const {
    CanvasGroup* group = canvasGroup.get();
    return group && group->interactable;
}

void CanvasPanelAnimation::SetInteractable(bool value) {
    if (CanvasGroup* group = canvasGroup.get()) group->interactable = value;
}

// Applies progress at once, without a tween. At p = 0.5 the default scales give a size of 0.7 +
// 0.3 * 0.5 = 0.85. Only alpha is clamped: an ease that overshoots 1 also carries position and
// scale past their visible values.
void CanvasPanelAnimation::SetAnimationProgress(float p) {
    animationProgress = p;
    // An alphaAnimationScale above 1 finishes the fade before the movement: with 2, the panel is
    // opaque from p = 0.5 on.
    float alpha = std::clamp(alphaAnimationScale * p, 0.0f, 1.0f);
    CanvasGroup* group = canvasGroup.get();
    if (group) {
        group->alpha = alpha;
        // The test is exact, so any other value, even one just above 1, blocks input. This also
        // overwrites an earlier SetInteractable.
        group->interactable = p == 1.0f;  // not while the panel is still moving in
    }
    if (RectTransform* rect = content.get()) {
        rect->SetAnchoredPosition(hidedAnchoredPosition +
                                  (visibleAnchoredPosition - hidedAnchoredPosition) * p);
        float scale = minimalAnimationScale + (maximalAnimationScale - minimalAnimationScale) * p;
        rect->transform().SetLocalScale({scale, scale});
    }
    if (Canvas* own = canvas.get()) own->SetEnabled(destroyOnHide || p > 0.0f);
    float childAlpha = group ? group->alpha : alpha;
    for (const Ref<CanvasGroup>& child : childsGroups)
        if (CanvasGroup* g = child.get()) g->alpha = childAlpha;
    if (p == 1.0f) OnPanelShow.Rise();
}

void CanvasPanelAnimation::FadeIn() {
    AnimateTo(1.0f, fadeInEaseType, false);
}

void CanvasPanelAnimation::FadeOut() {
    AnimateTo(0.0f, fadeOutEaseType, true);
}

// Starts from the current progress, so a fade reversed halfway does not jump; it still takes the
// full animationTime for the shorter way.
void CanvasPanelAnimation::AnimateTo(float target, Ease ease, bool hiding) {
    GameObject* self = &gameObject();
    // Two running tweens would both write the progress, so the earlier one goes first.
    Tween::Cancel(self);
    // The callbacks hold a reference that reads empty once the panel is gone, instead of a bare
    // this.
    Ref<CanvasPanelAnimation> me = SelfRef<CanvasPanelAnimation>();
    auto tween = Tween::Value(self, animationProgress, target, animationTime)
                     .SetDelay(delay)
                     .SetEase(ease)
                     .SetUnscaled(ignoreTimeScale)
                     .OnUpdate([me](float p) {
                         if (CanvasPanelAnimation* panel = me.get()) panel->SetAnimationProgress(p);
                     });
    if (hiding)
        tween.OnComplete([me] {
            if (CanvasPanelAnimation* panel = me.get()) panel->OnPanelHided();
        });
}

void CanvasPanelAnimation::OnPanelHided() {
    // Listeners run before the destruction is requested, so they can still use the panel.
    OnPanelHide.Rise();
    if (destroyOnHide) Destroy(&gameObject());
}

}  // namespace vk
