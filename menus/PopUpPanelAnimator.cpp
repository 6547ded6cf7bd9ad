/*
 * Plays a pop-up's opening and closing as overlapping tweens on the shadow, the panel's position,
 * the content's height and the exit button. SetStartingValues must run first: it records the open
 * layout as the target and puts the panel in its closed state. AppearPopUp moves from closed to
 * open, and DisappearPopUp goes back and then destroys the object. The small getters and setters
 * tolerate missing parts, so a template without one of them still animates the rest.
 */
#include "menus/PopUpPanelAnimator.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Runtime.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace vk {

VK_REGISTER_COMPONENT(PopUpPanelAnimator);

void PopUpPanelAnimator::Reflect(Reflector& r) {
    r.Field("exitButtonTransform", exitButtonTransform);
    r.Field("panelTransform", panelTransform);
    r.Field("panelContentTransform", panelContentTransform);
    r.Field("backgroundTransform", backgroundTransform);
    r.Field("panelStartingPos", panelStartingPos);
    r.Method("SetStartingValues", [this] { SetStartingValues(); });
    r.Method("AppearPopUp", [this] { AppearPopUp(); });
    r.Method("DisappearPopUp", [this] { DisappearPopUp(); });
}

// A missing group reads as fully clear, the same state SetStartingValues sets.
float PopUpPanelAnimator::ShadowAlpha() const {
    CanvasGroup* group = backgroundCanvasGroup.get();
    return group ? group->alpha : 0.0f;
}
void PopUpPanelAnimator::SetShadowAlpha(float alpha) {
    if (CanvasGroup* group = backgroundCanvasGroup.get()) group->alpha = alpha;
}
Vector2 PopUpPanelAnimator::PanelPosition() const {
    RectTransform* panel = panelTransform.get();
    return panel ? panel->anchoredPosition() : Vector2{};
}
void PopUpPanelAnimator::SetPanelPosition(Vector2 position) {
    if (RectTransform* panel = panelTransform.get()) panel->SetAnchoredPosition(position);
}
float PopUpPanelAnimator::ContentHeight() const {
    RectTransform* content = panelContentTransform.get();
    return content ? content->size().y : 0.0f;
}
void PopUpPanelAnimator::SetContentHeight(float height) {
    // The back curve overshoots below the closed height; a rectangle has no negative height.
    if (RectTransform* content = panelContentTransform.get())
        content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, std::max(0.0f, height));
}
// One value drives both scale and opacity, with opacity twice as fast: at 0.25 the button is a
// quarter of its size and half opaque, and from 0.5 on it is opaque. When the back curve
// overshoots to 1.1, the scale follows but the alpha is held at 1.
void PopUpPanelAnimator::SetExitButton(float v) {
    if (CanvasGroup* group = exitButtonCanvasGroup.get()) group->alpha = std::clamp(2.0f * v, 0.0f, 1.0f);
    if (RectTransform* button = exitButtonTransform.get()) button->transform().SetLocalScale({v, v});
}

// Call it once, while the panel still has its open layout. A second call in the closed state would
// record a height of 0 and the starting position as the targets, and the panel would then open to
// nothing.
void PopUpPanelAnimator::SetStartingValues() {
    RectTransform* background = backgroundTransform.get();
    backgroundCanvasGroup =
        Ref<CanvasGroup>::From(background ? background->gameObject().GetComponent<CanvasGroup>() : nullptr);
    RectTransform* exitButton = exitButtonTransform.get();
    if (exitButton)
        exitButtonCanvasGroup = Ref<CanvasGroup>::From(exitButton->gameObject().GetComponent<CanvasGroup>());
    SetShadowAlpha(0.0f);
    if (CanvasGroup* group = exitButtonCanvasGroup.get()) group->alpha = 0.0f;

    // The open height has to be read before the content is collapsed, since the layout is the only
    // place it is kept.
    panelContentFinishingHeight = ContentHeight();
    panelContentStartingHeight = 0.0f;
    SetContentHeight(panelContentStartingHeight);

    // Same order for the position: the designed place is remembered, then the panel moves to
    // panelStartingPos.
    panelFinishingPos = PanelPosition();
    SetPanelPosition(panelStartingPos);
}

// The parts overlap: the slide runs from 0 to 0.3, the shadow from 0 to 0.5, the content unfolds
// from 0.15 to 0.55, and the exit button comes last, from 0.4 to 0.7.
void PopUpPanelAnimator::AppearPopUp() {
    GameObject* self = &gameObject();
    Ref<PopUpPanelAnimator> me = SelfRef<PopUpPanelAnimator>();
    Tween::Value(self, ShadowAlpha(), 1.0f, 0.5f).SetEase(Ease::Linear).OnUpdate([me](float a) {
        if (me) me->SetShadowAlpha(a);
    });
    Tween::Value(self, panelStartingPos, panelFinishingPos, 0.3f)
        .SetEase(Ease::OutBack)
        .OnUpdate([me](Vector2 p) {
            if (me) me->SetPanelPosition(p);
        });
    Tween::Value(self, panelContentStartingHeight, panelContentFinishingHeight, 0.4f)
        .SetDelay(0.15f)
        .SetEase(Ease::OutBack)
        .OnUpdate([me](float h) {
            if (me) me->SetContentHeight(h);
        });
    if (exitButtonTransform)
        Tween::Value(self, 0.0f, 1.0f, 0.3f).SetDelay(0.4f).SetEase(Ease::OutBack).OnUpdate([me](float v) {
            if (me) me->SetExitButton(v);
        });
}

// Closes in roughly the reverse order: the exit button goes from 0 to 0.3, the content folds from
// 0.1 to 0.4, the panel leaves from 0.2 to 0.5, and the shadow fades throughout, until 0.7.
void PopUpPanelAnimator::DisappearPopUp() {
    GameObject* self = &gameObject();
    Ref<PopUpPanelAnimator> me = SelfRef<PopUpPanelAnimator>();
    Tween::Value(self, ShadowAlpha(), 0.0f, 0.7f).SetEase(Ease::Linear).OnUpdate([me](float a) {
        if (me) me->SetShadowAlpha(a);
    });
    // The start comes from a getter on the live panel, not from a number worked out here; the
    // getter also copes with a component that is already gone.
    Tween::To<Vector2>(
        self, [me] { return me ? me->PanelPosition() : Vector2{}; },
        [me](Vector2 p) {
            if (me) me->SetPanelPosition(p);
        },
        panelStartingPos, 0.3f)
        .SetDelay(0.2f)
        .SetEase(Ease::OutBack);
    Tween::To<float>(
        self, [me] { return me ? me->ContentHeight() : 0.0f; },
        [me](float h) {
            if (me) me->SetContentHeight(h);
        },
        panelContentStartingHeight, 0.3f)
        .SetDelay(0.1f)
        .SetEase(Ease::OutBack);
    if (exitButtonTransform)
        Tween::Value(self, 1.0f, 0.0f, 0.3f).SetEase(Ease::OutBack).OnUpdate([me](float v) {
            if (me) me->SetExitButton(v);
        });
    // The delay runs alongside the tweens, not after them, so kDestroyDelay has to be at least 0.7
    // for the shadow to finish fading.
    Destroy(self, kDestroyDelay);
}

}  // namespace vk
