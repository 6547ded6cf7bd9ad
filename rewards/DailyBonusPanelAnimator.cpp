/*
 * Plays the daily bonus panel's way in and way out by feeding one tweened number into SetProgress.
 * Appear runs it from 0 to 1; Disappear cancels whatever is running, goes from 1 to 0, destroys
 * the object and then calls the caller's function.
 */
#include "rewards/DailyBonusPanelAnimator.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(DailyBonusPanelAnimator);

void DailyBonusPanelAnimator::Reflect(Reflector& r) {
    r.Field("panelTransform", panelTransform);
    r.Field("backdrop", backdrop);
}

void DailyBonusPanelAnimator::SetProgress(float scale) {
    if (RectTransform* panel = panelTransform.get()) panel->transform().SetLocalScale({scale, scale});
    // The scale is used as the opacity too, so it is clamped to the range an alpha value can have.
    if (CanvasGroup* group = backdrop.get()) group->alpha = std::clamp(scale, 0.0f, 1.0f);
}

void DailyBonusPanelAnimator::Appear() {
    // Applied at once, so the panel is not seen at full size before the first tween update.
    SetProgress(0.0f);
    Tween::Value(&gameObject(), 0.0f, 1.0f, kAppearTime).SetEase(Ease::OutQuad).OnUpdate([this](float v) {
        SetProgress(v);
    });
}

void DailyBonusPanelAnimator::Disappear(std::function<void()> then) {
    // An unfinished way in would otherwise keep writing the same scale against the way out.
    Tween::Cancel(&gameObject());
    Tween::Value(&gameObject(), 1.0f, 0.0f, kDisappearTime)
        .SetEase(Ease::InQuad)
        .OnUpdate([this](float v) { SetProgress(v); })
        .OnComplete([this, then = std::move(then)] {
            Runtime::Current().Destroy(&gameObject());
            if (then) then();
        });
}

}  // namespace vk
