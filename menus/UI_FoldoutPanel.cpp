/*
 * Animates a single number, foldProgress, and derives the rectangle's size from it. UnfoldPanel
 * and FoldPanel check that number and hand a target to AnimateTo, whose tween feeds each step to
 * SetFold. SetFold is also reflected, so a progress can be set directly.
 */
#include "menus/UI_FoldoutPanel.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(UI_FoldoutPanel);

void UI_FoldoutPanel::Reflect(Reflector& r) {
    r.Field("UnfoldedPanelSize", UnfoldedPanelSize);
    r.Field("FoldedPanelSize", FoldedPanelSize);
    r.Field("animationTime", animationTime);
    r.Field("foldRectTransform", foldRectTransform);
    r.Method("UnfoldPanel", [this] { UnfoldPanel(); });
    r.Method("FoldPanel", [this] { FoldPanel(); });
    r.Method("SetFold", [this](const EventArg& a) { SetFold(a.AsFloat()); });
}

void UI_FoldoutPanel::SetFold(float p) {
    // Stored before the rectangle check, so the progress advances even when no rectangle is
    // assigned.
    foldProgress = p;
    RectTransform* rect = foldRectTransform.get();
    if (!rect) return;
    // With a width of 100 folded and 300 unfolded, p = 0.5 gives 200, p = 1.1 gives 320 and p =
    // -0.1 gives 80.
    Vector2 size = FoldedPanelSize + (UnfoldedPanelSize - FoldedPanelSize) * p;
    // Folding overshoots below the folded size; a rectangle cannot be narrower than nothing.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, std::max(0.0f, size.x));
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, std::max(0.0f, size.y));
}

void UI_FoldoutPanel::UnfoldPanel() {
    // Compared exactly: a panel still folding at 0.05 is not fully folded and ignores the call.
    if (foldProgress != 0.0f) return;
    AnimateTo(1.0f);
}

void UI_FoldoutPanel::FoldPanel() {
    if (foldProgress == 0.0f) return;
    AnimateTo(0.0f);
}

void UI_FoldoutPanel::AnimateTo(float target) {
    // A fold started while unfolding takes over; two tweens must not fight over the size.
    if (running_) Tween::Cancel(running_);
    Ref<UI_FoldoutPanel> me = SelfRef<UI_FoldoutPanel>();
    // Starts from the current progress, so a reversal at 0.6 runs from 0.6 to 0 without a jump,
    // still over the whole animationTime.
    running_ = Tween::Value(&gameObject(), foldProgress, target, animationTime)
                   .SetUnscaled()
                   .SetEase(Ease::OutBack)
                   .OnUpdate([me](float p) {
                       if (me) me->SetFold(p);
                   })
                   .id();
}

}  // namespace vk
